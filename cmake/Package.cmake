# `cpack` (or the package target) builds a Debian package of what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanthorn)
set(CPACK_PACKAGE_VENDOR "The Lanthorn developers")
set(CPACK_PACKAGE_CONTACT ${LANTHORN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "client for MUSH and MUD worlds")
set(CPACK_PACKAGE_DESCRIPTION
  "Lanthorn is a desktop client for text-based multi-user worlds, the MUSH
and MUD servers. It keeps a book of sites, opens several worlds at once,
each in its own window inside one main frame, and plays them all through
one input line: ANSI colours, scroll-back, a chat pane, gags, triggers,
hilites, logging, macros and a send history. It opens telnet:// links.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LANTHORN_HOMEPAGE})
# The libraries the program links come from dpkg-shlibdeps; Qt loads its platform plugins
# (the connection to the display) at run time, where dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# The lock that marks a secure world in its caption and menu entry is a colour emoji.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-noto-color-emoji)
# Speech goes through the text-to-speech plugin of the desktop's speech service, also loaded
# at run time; the service and a voice are recommended rather than required.
if(Qt6TextToSpeech_FOUND)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-speech-speechd-plugin")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, speech-dispatcher, speech-dispatcher-espeak-ng")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
