# Installing vexmar-inspector beside the converter: the program, its desktop entry, its icon in
# the hicolor theme, its AppStream metainfo and its manual page, named by the inspector's own id.
configure_file(inspector.desktop.in ${VEXMAR_INSPECTOR_ID}.desktop @ONLY)
configure_file(inspector.metainfo.xml.in ${VEXMAR_INSPECTOR_ID}.metainfo.xml @ONLY)
configure_file(vexmar-inspector.1.in vexmar-inspector.1 @ONLY)

set(inspector_vector_icon ${PROJECT_SOURCE_DIR}/inspector/icons/inspector.svg)
draw_icon_sizes(inspector_icons ${inspector_vector_icon} ${VEXMAR_INSPECTOR_ID}
    ${CMAKE_CURRENT_BINARY_DIR}/inspector-icons "inspector's icon" 16 22 24 32 48 64 128 256)
add_custom_target(inspector_icons ALL DEPENDS ${inspector_icons})

set(inspector_page ${CMAKE_CURRENT_BINARY_DIR}/vexmar-inspector.1.gz)
add_custom_command(OUTPUT ${inspector_page}
    COMMAND gzip -9 --no-name --force --keep ${CMAKE_CURRENT_BINARY_DIR}/vexmar-inspector.1
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vexmar-inspector.1
    COMMENT "Compressing vexmar-inspector.1")
add_custom_target(inspector_page ALL DEPENDS ${inspector_page})

install(TARGETS vexmar-inspector RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VEXMAR_INSPECTOR_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${inspector_vector_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${VEXMAR_INSPECTOR_ID}.svg)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VEXMAR_INSPECTOR_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${inspector_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
