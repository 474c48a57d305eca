# The Debian package (cpack -G DEB, run by scripts/package.sh): the installed tree, the
# libraries the program links computed by dpkg-shlibdeps, and SDL, which the sound player opens
# at run time with dlopen, so that no link step shows it.
include(GNUInstallDirs)

set(VELMOC_MAINTAINER "Velmo色 developers <velmoc@users.noreply.github.com>"
    CACHE STRING "The package's maintainer")

# The changelog, the copyright file and the manual page where Debian policy wants them,
# compressed with the highest compression and reproducibly (a native package's changelog is
# changelog.gz).
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/velmoc)
set(packaging ${PROJECT_BINARY_DIR}/packaging)
set(compressed)
foreach(file changelog velmoc.6)
  set(gz ${packaging}/${file}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging}
    COMMAND sh -c "gzip -9 -n -c '${PROJECT_SOURCE_DIR}/packaging/${file}' > '${gz}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${file}
    VERBATIM)
  list(APPEND compressed ${gz})
endforeach()
add_custom_target(velmoc_packaging_docs ALL DEPENDS ${compressed})
install(FILES ${packaging}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${docdir})
install(FILES ${packaging}/velmoc.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmoc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmo色 developers")
set(CPACK_PACKAGE_CONTACT ${VELMOC_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "operator's board for a panel quiz game")
# The summary is the synopsis line; CPack makes the extended description from the text below.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Velmo色 records a panel quiz game question by question and shows the board\n"
       "to the players and the audience on a projector: panels captured by\n"
       "sandwiching, mixed colours, scores, penalties, attack chances and the\n"
       "question limit. Japanese and English interface.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELMOC_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-mixer-2.0-0, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/velmoc/velmoc")
set(CPACK_STRIP_FILES ON)
# Folders the package shares with others belong to no package alone.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
