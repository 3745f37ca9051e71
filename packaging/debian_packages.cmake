# The two Debian packages, made by CPack from the install rules' components: `lavrix` (the
# programs, libraries, udev rule and desktop files) and `libdorvel-32-dev` (for applications).
set(VELMAR_MAINTAINER "Mantenedores do sistema de teclados Velmar <mantenedores@velmar.example>")

# Each package carries its copyright and changelog; the changelog names the version built.
set(velmar_debian_doc "${CMAKE_BINARY_DIR}/packaging/debian")
execute_process(COMMAND date -uR -d "${VELMAR_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE VELMAR_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in" "${velmar_debian_doc}/changelog" @ONLY)
add_custom_command(
  OUTPUT "${velmar_debian_doc}/changelog.gz"
  COMMAND gzip -9nkf changelog
  WORKING_DIRECTORY "${velmar_debian_doc}"
  DEPENDS "${velmar_debian_doc}/changelog")
add_custom_target(debian_changelog ALL DEPENDS "${velmar_debian_doc}/changelog.gz")
foreach(package lavrix libdorvel-32-dev)
  if(package STREQUAL "lavrix")
    set(component lavrix)
  else()
    set(component dev)
  endif()
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/debian/copyright" "${velmar_debian_doc}/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${package}" COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lavrix)
set(CPACK_PACKAGE_VENDOR Velmar)
set(CPACK_PACKAGE_CONTACT "${VELMAR_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL lavrix dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries are private, beside the programs; dpkg-shlibdeps looks for them there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${VELMAR_OUTPUT_DIR}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The folders CPack makes itself, as those of the install rules.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_LAVRIX_PACKAGE_NAME lavrix)
set(CPACK_DEBIAN_LAVRIX_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_LAVRIX_DESCRIPTION
    "editor de layouts dos teclados programáveis Velmar
Lavrix configura os teclados de ponto de venda Velmar: escolhe o modelo, põe
as teclas do PC nas posições da matriz de cada página, protege e importa
layouts e grava o layout no teclado, por USB ou pela porta AT. O lavrix-cli
faz o mesmo trabalho sem janela. Inclui as bibliotecas Varno e dorvel_32, a
regra udev que dá ao grupo velmar e ao usuário da sessão acesso aos teclados
da família, o manual e as páginas de manual.")
# Qt's own dialogs in Portuguese.
set(CPACK_DEBIAN_LAVRIX_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_LAVRIX_PACKAGE_CONTROL_EXTRA
    "${CMAKE_CURRENT_LIST_DIR}/debian/postinst" "${CMAKE_CURRENT_LIST_DIR}/debian/postrm")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libdorvel-32-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "lavrix (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "arquivos de desenvolvimento da biblioteca dorvel_32
Para aplicações de ponto de venda que usam os teclados Dorvel pela biblioteca
dorvel_32: o cabeçalho C, os cabeçalhos de mensagens e do teclado virtual, o
arquivo pkg-config e um exemplo completo que lê cartões.")

include(CPack)
