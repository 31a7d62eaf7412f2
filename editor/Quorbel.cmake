# The editor library libQuorbel.so: the device model and the windows, linked
# whole so nothing is dropped, plus the exported entry points of its one
# creatable class. Only those entry points leave the library.
if(TARGET quorbel_main AND TARGET quorbel_model AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/main/component/cAxQuorbel.cpp)
  add_library(Quorbel SHARED ${CMAKE_CURRENT_LIST_DIR}/main/component/ComponentExports.cpp)
  # The model also reaches the link through quorbel_main, so the whole-archive
  # feature of target_link_libraries would clash: name the archives directly.
  set(quorbel_archives quorbel_main quorbel_model)
  foreach(part quorbel_params quorbel_ui)
    if(TARGET ${part})
      list(APPEND quorbel_archives ${part})
    endif()
  endforeach()
  set(quorbel_archive_files "")
  foreach(archive ${quorbel_archives})
    list(APPEND quorbel_archive_files "$<TARGET_FILE:${archive}>")
  endforeach()
  target_link_libraries(Quorbel PRIVATE ${quorbel_archives} component)
  target_link_options(Quorbel PRIVATE
    "LINKER:--whole-archive" ${quorbel_archive_files} "LINKER:--no-whole-archive"
    "LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/Quorbel.map" "LINKER:--no-undefined")
  set_target_properties(Quorbel PROPERTIES
    LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Quorbel.map)
  install(TARGETS Quorbel LIBRARY DESTINATION lib)
endif()
