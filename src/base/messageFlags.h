#pragma once

// Flags of a message box: one icon, optionally with Yes and No, or Save, Discard and Cancel,
// instead of OK. Every layer that asks a question or reports a failure names them from here.
constexpr unsigned messageSaveDiscardCancel = 0x03; // answered Yes (save), No or Cancel
constexpr unsigned messageYesNo = 0x04;
constexpr unsigned messageButtonsMask = 0x0F;
constexpr unsigned messageError = 0x10;
constexpr unsigned messageExclamation = 0x30;
constexpr unsigned messageInformation = 0x40;
constexpr unsigned messageIconMask = 0xF0;

// The buttons a message box answers with.
constexpr int answerOk = 1;
constexpr int answerCancel = 2;
constexpr int answerYes = 6;
constexpr int answerNo = 7;
