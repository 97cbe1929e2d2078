# Layer rules. Dependencies point downward only, and the lowest layers (the model and the file
# code) must never reach Qt. Qt's headers are not on the default include path, so a Qt-free target
# can only include Qt by linking a Qt target, directly or through another library: the check below
# walks every Qt-free target's link closure at the end of configuration and stops the build when a
# Qt target appears in it.

set_property(GLOBAL PROPERTY KORVEL_QT_FREE_TARGETS "")

# Declares a library target that must stay free of Qt.
function(korvel_qt_free target)
  set_property(GLOBAL APPEND PROPERTY KORVEL_QT_FREE_TARGETS ${target})
endfunction()

function(_korvel_collect_links target out)
  set(seen ${${out}})
  if(target IN_LIST seen OR NOT TARGET ${target})
    set(${out} ${seen} PARENT_SCOPE)
    return()
  endif()
  list(APPEND seen ${target})
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(ilinks ${target} INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links ilinks)
    if(link AND NOT link MATCHES "-NOTFOUND$")
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      _korvel_collect_links(${link} seen)
      if(NOT TARGET ${link})
        list(APPEND seen ${link})
      endif()
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(korvel_check_layers)
  get_property(targets GLOBAL PROPERTY KORVEL_QT_FREE_TARGETS)
  foreach(target IN LISTS targets)
    set(closure "")
    _korvel_collect_links(${target} closure)
    foreach(link IN LISTS closure)
      if(link MATCHES "^Qt6?::" OR link MATCHES "[Qq]t6")
        message(FATAL_ERROR "${target} must not depend on Qt, but its link closure holds ${link}")
      endif()
    endforeach()
  endforeach()
endfunction()
