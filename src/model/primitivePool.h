#pragma once

#include <cstddef>

// The memory primitives and their labels live in. A drawing holds up to millions of small
// primitives of a handful of sizes, so blocks are carved from large chunks and recycled through one
// free list per size class instead of costing a general-purpose allocation each. Chunks stay for
// the whole run, as the drawing caches do. Like the rest of the model, it is used from one thread
// only.
void* allocatePrimitive(std::size_t size);
// Takes back a block that allocatePrimitive gave for this size.
void releasePrimitive(void* block, std::size_t size) noexcept;
