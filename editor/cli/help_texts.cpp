/*
 * Holds the tool's help in Portuguese: one text for the whole program and one for each command,
 * each paired with a text saying what the exit status means. HelpBody and ExitStatusText each
 * switch on the command and use the program-wide text when none is given. HelpText joins the two.
 * The import help alone is built at run time, since its table of types comes from the importer's
 * list of buttons. Every text carries its own line breaks and ends with one.
 */
#include "cli/help_texts.h"

#include <cstdio>

#include "import/old_layout.h"

namespace lavrix::cli {
namespace {

// The program-wide meaning of 0, 1 and 2. It names the two commands where 1 is not a failure:
// comparar with differing files and teclados finding none.
constexpr std::string_view kStatuses =
    "Saída: 0 quando o comando teve sucesso; 1 quando ele não foi efetuado (ou, em comparar,\n"
    "quando os arquivos diferem; em teclados, quando nenhum foi encontrado); 2 para argumentos\n"
    "ou arquivos inválidos. A ajuda de cada comando diz o que a saída significa nele.\n";

// Mostrar never reports 1: a missing file or one that is not a valid layout gives 2.
constexpr std::string_view kShowStatuses =
    "Saída: 0 quando o layout foi mostrado; 2 para argumentos inválidos ou um arquivo que não\n"
    "existe ou não é um layout válido.\n";

// Importar gives 2 for an unknown type or an old file whose size does not match its type, the
// sizes being the ones listed in ImportHelp's table.
constexpr std::string_view kImportStatuses =
    "Saída: 0 quando o layout novo foi salvo; 1 quando o arquivo novo não pôde ser escrito; 2\n"
    "para argumentos inválidos, um tipo desconhecido ou um arquivo antigo que não existe ou\n"
    "não tem o tamanho do tipo.\n";

// Imagem gives 1 only when the output file cannot be written; a model without a writing procedure
// gives 2.
constexpr std::string_view kImageStatuses =
    "Saída: 0 quando a imagem foi mostrada ou escrita no arquivo; 1 quando o arquivo de saída\n"
    "não pôde ser escrito; 2 para argumentos inválidos, um arquivo que não é um layout válido\n"
    "ou um modelo sem procedimento de gravação.\n";

// Here 1 means the two inputs differ; a file that is neither a layout nor a 512-byte image gives
// 2.
constexpr std::string_view kDiffStatuses =
    "Saída: 0 quando não há diferenças; 1 quando os arquivos diferem; 2 para argumentos\n"
    "inválidos ou um arquivo que não é um layout válido nem uma imagem de 512 bytes.\n";

// With --esperar, 0 needs at least one keyboard written and none failed; a write that was not
// confirmed gives 1.
constexpr std::string_view kWriteStatuses =
    "Saída: 0 quando o teclado confirmou a gravação (com --esperar, quando pelo menos um\n"
    "teclado foi gravado e nenhum falhou); 1 quando a gravação não foi efetuada ou não foi\n"
    "confirmada; 2 para argumentos inválidos, um arquivo que não é um layout válido ou um\n"
    "modelo sem procedimento de gravação.\n";

// For teste cartao, success means a card was read; a missing support library or no card read in
// time gives 1, not 2.
constexpr std::string_view kTestStatuses =
    "Saída: 0 quando um teclado respondeu e recebeu o comando (em teste cartao, quando um\n"
    "cartão foi lido); 1 quando nenhum teclado respondeu, o teclado não recebeu o comando,\n"
    "falta a biblioteca dorvel_32 ou nenhum cartão foi lido no tempo; 2 para argumentos\n"
    "inválidos.\n";

// Teclados has only 0 and 1, with no status for invalid arguments.
constexpr std::string_view kKeyboardsStatuses =
    "Saída: 0 quando pelo menos um teclado foi encontrado; 1 quando nenhum foi encontrado.\n";

// Legendas gives 1 both when the file cannot be written and when it is protected.
constexpr std::string_view kLegendasStatuses =
    "Saída: 0 quando o PDF foi escrito ou a legenda foi definida; 1 quando o arquivo não pôde\n"
    "ser escrito ou é protegido; 2 para argumentos inválidos ou um arquivo que não é um layout\n"
    "válido.\n";

// One synopsis per command. Legendas has two lines for its two modes: a PDF with -o, and setting
// one position's legend with --definir.
constexpr std::string_view kProgramHelp =
    "Uso: lavrix-cli COMANDO [OPÇÕES]\n"
    "\n"
    "O trabalho do Lavrix sem janela, com os mesmos arquivos de layout (*.vly) e a mesma\n"
    "gravação do editor.\n"
    "\n"
    "Comandos:\n"
    "  mostrar ARQUIVO.vly [--pagina N] [--json]\n"
    "                                        mostra o modelo, a proteção e as páginas\n"
    "  importar TIPO ANTIGO.bin -o NOVO.vly  importa um layout antigo (*.bin)\n"
    "  imagem ARQUIVO.vly [-o SAIDA.bin]     imagem de 512 bytes gravada num teclado USB\n"
    "  comparar A B [--json]                 compara dois layouts ou duas imagens\n"
    "  gravar ARQUIVO.vly [--esperar] [--se-diferente] [--verificar] [--registro ARQ.csv]\n"
    "         [--json]\n"
    "                                        grava o layout no teclado\n"
    "  teste teclado|display|beep|leds|cartao|reset\n"
    "                                        testa o teclado pela biblioteca dorvel_32\n"
    "  teclados [--json]                     lista os teclados ao alcance\n"
    "  legendas ARQUIVO.vly -o SAIDA.pdf     folhas de legendas para recortar\n"
    "  legendas ARQUIVO.vly --definir POS \"LINHA1|LINHA2\"\n"
    "                                        define a legenda de uma posição\n"
    "\n"
    "Use \"lavrix-cli COMANDO --help\" para a ajuda de cada comando.\n";

// States the page range 1 to 4 for --pagina; the JSON output adds the SHA-256 of the image that
// writing sends.
constexpr std::string_view kShowHelp =
    "Uso: lavrix-cli mostrar ARQUIVO.vly [--pagina N] [--json]\n"
    "\n"
    "Mostra o modelo, o nível de proteção e o lembrete do layout (nunca a senha) e cada página\n"
    "como a matriz do modelo: uma célula por posição visível, com o texto que o editor mostra.\n"
    "Cada linha começa pelo número da sua primeira posição. As posições ocultas que guardam\n"
    "um código são listadas abaixo da página. Um arquivo \"Só Gravação\" com senha própria\n"
    "não tem as posições mostradas, como no editor.\n"
    "\n"
    "  --pagina N   mostra só a página N (1 a 4)\n"
    "  --json       um objeto JSON na saída padrão, com o SHA-256 da imagem que a gravação\n"
    "               envia e os códigos das posições que têm tecla (veja o manual)\n";

// Sixteen bytes per line turn the 512-byte image into 32 lines of hex, each starting with its
// address.
constexpr std::string_view kImageHelp =
    "Uso: lavrix-cli imagem ARQUIVO.vly [-o SAIDA.bin]\n"
    "\n"
    "Calcula os 512 bytes que a gravação do layout deixa na EEPROM de um teclado USB e os\n"
    "mostra em hexadecimal, 16 por linha, cada linha começando pelo seu endereço.\n"
    "\n"
    "  -o SAIDA.bin   grava os 512 bytes no arquivo em vez de mostrá-los\n";

// Comparing a layout with an image goes through the image the layout's writing would produce.
constexpr std::string_view kDiffHelp =
    "Uso: lavrix-cli comparar A B [--json]\n"
    "\n"
    "Compara dois layouts (*.vly) por página e posição, ou duas imagens de 512 bytes por\n"
    "endereço. Um layout comparado com uma imagem é comparado pela imagem que sua gravação\n"
    "deixa no teclado. Mostra uma linha por diferença.\n"
    "\n"
    "  --json   um objeto JSON na saída padrão: as diferenças e, por página e posição (ou\n"
    "           por endereço), os códigos que diferem\n";

// Describes the machine-wide record of confirmed writes, its fallback location, and how
// --se-diferente and --verificar read it; with --json, progress goes to standard error.
constexpr std::string_view kWriteHelp =
    "Uso: lavrix-cli gravar ARQUIVO.vly [--esperar] [--se-diferente] [--verificar]\n"
    "                       [--registro ARQUIVO.csv] [--json]\n"
    "\n"
    "Grava o layout no teclado pela biblioteca Varno, como o botão \"Gravar Teclado\" do\n"
    "editor: os mesmos blocos, na mesma ordem, com as mesmas pausas. Layouts protegidos são\n"
    "gravados como no editor. Só há sucesso quando a Varno confirma que o teclado recebeu o\n"
    "layout. Um layout de teclado Ilvar não vai a um teclado USB Dorvel, nem o contrário.\n"
    "\n"
    "Cada gravação confirmada fica no registro do computador (/var/lib/velmar/teclados-\n"
    "gravados.txt; sem permissão de escrita nele, ~/.local/state/velmar): o teclado (número\n"
    "de série USB, ou a porta USB; no AT, a porta), o SHA-256 da imagem, o modelo, a hora e\n"
    "a versão. Outra gravação no mesmo computador espera o fim desta.\n"
    "\n"
    "  --esperar          espera um teclado USB ser conectado, grava-o e espera o próximo,\n"
    "                     até Ctrl+C; conecte um teclado por vez e retire-o depois da gravação\n"
    "  --registro ARQ.csv acrescenta uma linha por teclado: hora, modelo, arquivo de layout,\n"
    "                     CRC-32 da imagem (o mesmo de \"imagem -o\") e resultado\n"
    "  --se-diferente     grava só quando o registro não diz que o teclado conectado já tem\n"
    "                     este layout; se tem, mostra \"já gravado\" e sai com 0\n"
    "  --verificar        não grava: diz \"seria gravado\" (ou, com --se-diferente, \"já\n"
    "                     gravado\") quando há um teclado para este layout, e sai com 0\n"
    "  --json             um objeto JSON na saída padrão: o layout, o teclado, o resultado,\n"
    "                     a duração; o progresso e as mensagens vão para o erro padrão\n";

// Cards are awaited for 30 seconds unless --tempo is given, and shown masked to the first 6 and
// last 4 digits unless --mostrar-cartao is given.
constexpr std::string_view kTestHelp =
    "Uso: lavrix-cli teste SUBCOMANDO\n"
    "\n"
    "Testa um teclado Dorvel pela biblioteca dorvel_32, como a janela \"Testar teclado\" do\n"
    "editor, e mostra cada comando enviado com o seu resultado.\n"
    "\n"
    "  teste teclado                  mostra qual teclado responde: USB ou AT\n"
    "  teste display \"L1\" [\"L2\"]      limpa o display e mostra as linhas (até 20 caracteres;\n"
    "                                 o display não mostra acentos, Ç nem €)\n"
    "  teste beep                     liga o bip por um segundo\n"
    "  teste leds num|caps on|off     acende ou apaga a luz do Num Lock ou do Caps Lock; a\n"
    "                                 biblioteca muda a trava do próprio PC, e as luzes do\n"
    "                                 PC acompanham\n"
    "  teste cartao [--tempo S] [--mostrar-cartao]\n"
    "                                 espera um cartão (até S segundos, 30 sem --tempo) e o\n"
    "                                 mostra com o número mascarado (6 primeiros e 4 últimos\n"
    "                                 dígitos), inteiro com --mostrar-cartao; precisa ler o\n"
    "                                 teclado: no Linux, o usuário deve estar no grupo velmar\n"
    "  teste reset                    reinicia o teclado (cerca de 7 s no USB)\n";
// Lists USB keyboards by their accepted ids and the AT port with the driver that holds it.
constexpr std::string_view kKeyboardsHelp =
    "Uso: lavrix-cli teclados [--json]\n"
    "\n"
    "Lista os teclados que uma gravação ou a biblioteca Dorvel alcançaria agora: os teclados\n"
    "USB Dorvel (pelos ids aceitos, os de fábrica e os configurados) e Ilvar, com o caminho\n"
    "do dispositivo e os ids (fabricante:produto), e a porta AT do teclado com o driver que\n"
    "a tem (atkbd; serio_raw enquanto um programa envia bytes ao teclado). Um teclado USB com\n"
    "número de série o mostra.\n"
    "\n"
    "  --json   um objeto JSON na saída padrão, um objeto por teclado\n";

// Gives the ranges the command accepts: a card side of 12 to 25 mm (default 17), positions 1 to
// 128, up to 3 legend lines of 12 characters, with "\|" and "\\" as escapes.
constexpr std::string_view kLegendasHelp =
    "Uso: lavrix-cli legendas ARQUIVO.vly -o SAIDA.pdf [--tamanho MM] [--papel a4|carta]\n"
    "                         [--ocultar-vazias] [--teclas]\n"
    "     lavrix-cli legendas ARQUIVO.vly --definir POS \"LINHA1|LINHA2\"\n"
    "\n"
    "Com -o, escreve as folhas de legendas em PDF, como \"Exportar legendas (PDF)...\" do\n"
    "editor: um cartão quadrado por posição do modelo, na disposição da matriz, com linhas de\n"
    "corte, a legenda centralizada no maior tamanho que cabe (no mínimo 5 pt; a que não cabe\n"
    "fica marcada) e, no topo, o nome do arquivo, o modelo e a data.\n"
    "\n"
    "  --tamanho MM       lado do cartão em milímetros, de 12 a 25 (padrão 17)\n"
    "  --papel a4|carta   tamanho do papel (padrão a4)\n"
    "  --ocultar-vazias   sem cartão para as posições sem legenda\n"
    "  --teclas           a tecla da página 1 em letra pequena no canto do cartão\n"
    "\n"
    "Com --definir, muda a legenda da posição POS (1 a 128) e regrava o arquivo, como o\n"
    "editor o salvaria. As linhas (até 3, de até 12 caracteres) são separadas por \"|\"; \"\\|\"\n"
    "e \"\\\\\" escrevem \"|\" e \"\\\". Uma legenda vazia (\"\") apaga a da posição. Um\n"
    "arquivo protegido não é alterado.\n";

// Builds the import help, with one table row for each importer button, so the table follows that
// list.
std::string ImportHelp() {
  std::string text =
      "Uso: lavrix-cli importar TIPO ANTIGO.bin -o NOVO.vly\n"
      "\n"
      "Importa um layout antigo como o comando \"Importar\" do editor e salva o arquivo que o\n"
      "editor salvaria logo depois (sem senha própria, proteção Livre). TIPO é o número ou o\n"
      "texto do botão da importação:\n"
      "\n"
      "  Tipo  Tamanho  Modelo  Botão\n";
  // Each row's fixed layout is 25 characters wide; for kind 3, length 512 and model 7 it is five
  // spaces and 3, six spaces and 512, seven spaces and 7, then two spaces. Wider numbers widen
  // their columns, and snprintf cuts the row at 39 characters rather than writing past the buffer.
  char numbers[40];
  for (const OldLayoutButton& button : OldLayoutButtons()) {
    std::snprintf(numbers, sizeof numbers, "  %4d  %7zu  %6d  ", button.kind, button.fileLength,
                  button.model);
    // The caption follows the numeric columns unpadded, ending the row.
    text += numbers + std::string(button.caption) + "\n";
  }
  return text;
}

}  // namespace

// Copies the chosen text into a std::string, since the import help exists only as a built string.
std::string HelpBody(std::optional<Command> command) {
  std::string text;
  if (!command) {
    text = kProgramHelp;
  } else {
    switch (*command) {
      case Command::Show:
        text = kShowHelp;
        break;
      case Command::Import:
        text = ImportHelp();
        break;
      case Command::Image:
        text = kImageHelp;
        break;
      case Command::Diff:
        text = kDiffHelp;
        break;
      case Command::Write:
        text = kWriteHelp;
        break;
      case Command::Test:
        text = kTestHelp;
        break;
      case Command::Keyboards:
        text = kKeyboardsHelp;
        break;
      case Command::Legendas:
        text = kLegendasHelp;
        break;
    }
  }
  return text;
}

// The return after the switch is reached only by a value outside the enumerators, as every case
// returns.
std::string_view ExitStatusText(std::optional<Command> command) {
  if (!command) return kStatuses;
  switch (*command) {
    case Command::Show:
      return kShowStatuses;
    case Command::Import:
      return kImportStatuses;
    case Command::Image:
      return kImageStatuses;
    case Command::Diff:
      return kDiffStatuses;
    case Command::Write:
      return kWriteStatuses;
    case Command::Test:
      return kTestStatuses;
    case Command::Keyboards:
      return kKeyboardsStatuses;
    case Command::Legendas:
      return kLegendasStatuses;
  }
  return kStatuses;
}

// Each body already ends with a newline, so the added one leaves a blank line before the exit
// statuses.
std::string HelpText(std::optional<Command> command) {
  return HelpBody(command) + "\n" + std::string(ExitStatusText(command));
}

}  // namespace lavrix::cli
