/*
 * Turns a layout, or two layouts or images being compared, into the JSON of "mostrar --json" and
 * "comparar --json" by chaining JsonWriter calls. Lines and Code write the parts that the
 * comparisons share. Positions whose code is 0 are left out of a page. Page numbers in the output
 * count from 1, while the `page` argument and the loops count from 0.
 */
#include "cli/layout_json.h"

#include "cli/cell_text.h"
#include "cli/cli_commands.h"
#include "cli/json_writer.h"
#include "cli/layout_view.h"
#include "cli/sha256.h"
#include "core/cp1252.h"

namespace lavrix::cli {
namespace {

void Lines(JsonWriter& json, const std::vector<std::string>& lines) {
  // "iguais" is true exactly when there are no difference lines.
  json.Key("iguais").Bool(lines.empty()).Key("diferencas").BeginArray();
  for (const std::string& line : lines)
    json.String(line);
  json.EndArray();
}

void Code(JsonWriter& json, std::string_view key, int code) {
  json.Key(key).BeginObject().Key("codigo").Number(code).Key("texto").String(CellText(code));
  json.EndObject();
}

}  // namespace

std::string LayoutJson(const std::string& path, const LayoutFile& file, std::optional<int> page) {
  JsonWriter json;
  json.BeginObject().Key("comando").String("mostrar").Key("arquivo").String(path);
  json.Key("modelo").Number(file.model).Key("nome_modelo").String(ModelText(file.model));
  json.Key("protecao").String(ProtectionText(file.protection));
  json.Key("lembrete").String(Cp1252ToUtf8(file.reminder));
  json.Key("sha256");
  auto image = ImageOfLayout(file);
  // The hash is null when the layout gives no image.
  if (const auto* bytes = std::get_if<UsbImage>(&image)) {
    json.String(Sha256Hex(*bytes));
  } else {
    json.Null();
  }
  json.Key("paginas");
  // A hidden layout gets "paginas": null, and the root object is closed right here, so nothing
  // about its codes is written.
  if (!PositionsShown(file)) {
    json.Null();
    return json.EndObject().Text();
  }
  json.BeginArray();
  for (int p = 0; p < kPageCount; ++p) {
    // When a page is given, say 2, only that page is written, and it appears as "pagina": 3.
    if (page && *page != p) continue;
    json.BeginObject().Key("pagina").Number(p + 1).Key("posicoes").BeginArray();
    for (int position = 1; position <= kPositionsPerPage; ++position) {
      const int code = file.codes[*CellIndex(p, position)];
      if (code == 0) continue;
      json.BeginObject().Key("posicao").Number(position).Key("codigo").Number(code);
      json.Key("texto").String(CellText(code)).EndObject();
    }
    json.EndArray().EndObject();
  }
  return json.EndArray().EndObject().Text();
}

std::string LayoutDiffJson(const LayoutFile& a, const LayoutFile& b,
                           const std::vector<std::string>& lines) {
  JsonWriter json;
  json.BeginObject().Key("comando").String("comparar").Key("tipo").String("layout");
  Lines(json, lines);
  const bool shown = PositionsShown(a) && PositionsShown(b);
  json.Key("posicoes_visiveis").Bool(shown).Key("posicoes").BeginArray();
  // When either file hides its positions, the array stays empty and "posicoes_visiveis" is false.
  // The difference lines written above are still included.
  for (int page = 0; shown && page < kPageCount; ++page) {
    for (int position = 1; position <= kPositionsPerPage; ++position) {
      const std::size_t cell = *CellIndex(page, position);
      if (a.codes[cell] == b.codes[cell]) continue;
      json.BeginObject().Key("pagina").Number(page + 1).Key("posicao").Number(position);
      Code(json, "a", a.codes[cell]);
      Code(json, "b", b.codes[cell]);
      json.EndObject();
    }
  }
  return json.EndArray().EndObject().Text();
}

std::string ImageDiffJson(const UsbImage& a, const UsbImage& b,
                          const std::vector<std::string>& lines) {
  JsonWriter json;
  json.BeginObject().Key("comando").String("comparar").Key("tipo").String("imagem");
  Lines(json, lines);
  json.Key("bytes").BeginArray();
  // Writes one entry per differing byte, with its offset and both values as numbers.
  for (std::size_t offset = 0; offset < a.size(); ++offset) {
    if (a[offset] == b[offset]) continue;
    json.BeginObject().Key("endereco").Number(static_cast<std::int64_t>(offset));
    json.Key("a").Number(a[offset]).Key("b").Number(b[offset]).EndObject();
  }
  return json.EndArray().EndObject().Text();
}

}  // namespace lavrix::cli
