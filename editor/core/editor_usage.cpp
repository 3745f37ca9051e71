/*
 * Holds the usage text that `lavrix --help` prints and the test that tells a request for usage
 * from an argument naming a file.
 */
#include "core/editor_usage.h"

namespace lavrix {

std::string_view EditorUsage() {
  return "Uso: lavrix [ARQUIVO.vly]\n"
         "     lavrix --help\n"
         "\n"
         "Abre o Lavrix, o editor de layouts dos teclados programáveis Velmar: escolha o modelo\n"
         "do teclado, ponha as teclas do PC nas posições de cada página, salve e proteja o\n"
         "layout (*.vly), importe layouts antigos (*.bin), imprima as legendas das teclas,\n"
         "teste o teclado e grave o layout nele.\n"
         "\n"
         "Com ARQUIVO.vly, abre esse layout, como um clique duplo no gerenciador de arquivos.\n"
         "\n"
         "  -h, --help   mostra esta ajuda e sai\n";
}

bool AsksForUsage(std::string_view argument) {
  // Only these two exact spellings count; "-help" or "--HELP" do not ask for the usage.
  return argument == "--help" || argument == "-h";
}

}  // namespace lavrix
