/*
 * Runs the tool's show, import, image and diff commands. Each reads its operands and turns any
 * Failure into a message on the error stream plus an exit status. ReadCompared lets diff take
 * layouts or raw images, and ImageOfLayout is the path from a layout, through its write plan, to
 * image bytes. With --json, show and diff print one JSON object on the standard output, failures
 * included; import and image report failures only on the error stream.
 */
#include "cli/cli_commands.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "cli/exit_status.h"
#include "cli/json_writer.h"
#include "cli/layout_diff.h"
#include "cli/layout_json.h"
#include "cli/layout_view.h"
#include "cli/legend_command.h"
#include "cli/old_layout_import.h"
#include "cli/whole_number.h"

namespace lavrix::cli {
namespace {

// Larger than any old layout; a bigger file is surely not one.
constexpr std::size_t kLargestOldFile = 64 * 1024;

using Compared = std::variant<LayoutFile, UsbImage>;

// The message gets the tool's prefix, and the status is passed through so callers can return it
// directly.
int Fail(std::ostream& err, const Failure& failure, int status) {
  err << "lavrix-cli: " << failure.message << "\n";
  return status;
}

// With --json the failure is also the standard output's one object.
int FailAs(const Invocation& invocation, std::ostream& out, std::ostream& err,
           const Failure& failure, int status) {
  if (invocation.json) out << JsonError(CommandName(*invocation.command), failure.message) << "\n";
  return Fail(err, failure, status);
}

// A 512-byte file is an image; anything else must be a layout.
Outcome<Compared> ReadCompared(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (auto* failure = std::get_if<Failure>(&bytes)) return std::move(*failure);
  const std::string& content = std::get<std::string>(bytes);
  // The size alone decides, so a layout file of exactly kUsbImageSize bytes is read as an image.
  if (content.size() == kUsbImageSize) {
    UsbImage image;
    std::memcpy(image.data(), content.data(), image.size());
    return image;
  }
  auto read = ReadLayoutFile(content);
  if (const auto* error = std::get_if<LayoutReadError>(&read)) {
    // The message names the path and adds the parser's own description of the error.
    return Failure{"O arquivo " + path + " não é um layout válido nem uma imagem de 512 bytes. " +
                   DescribeReadError(*error)};
  }
  return std::get<LayoutFile>(std::move(read));
}

// A layout becomes the image it would write, so a layout and an image can be compared byte for
// byte.
Outcome<UsbImage> AsImage(const Compared& compared) {
  if (const auto* image = std::get_if<UsbImage>(&compared)) return *image;
  return ImageOfLayout(std::get<LayoutFile>(compared));
}

}  // namespace

Outcome<UsbImage> ImageOfLayout(const LayoutFile& layout) {
  // The write is planned from the layout's model and codes, and the image is then built from that
  // plan.
  return ImageOfLayout(layout, PlanWrite(layout.model, layout.codes));
}

Outcome<UsbImage> ImageOfLayout(const LayoutFile& layout, const WritePlan& plan) {
  // UsbImageOfPlan gives nothing for a model without a write procedure, which is reported as a
  // failure naming the model.
  if (auto image = UsbImageOfPlan(plan, layout.codes)) return *image;
  return Failure{"O modelo " + ModelText(layout.model) + " não tem procedimento de gravação."};
}

int RunShow(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  std::optional<int> page;
  if (invocation.page) {
    // A page WholeNumber does not accept within 1..kPageCount fails with kBadInput before the
    // layout is read.
    page = WholeNumber(*invocation.page, 1, kPageCount);
    if (!page) {
      return FailAs(invocation, out, err, {"Página inválida: " + *invocation.page + " (de 1 a 4)."},
                    kBadInput);
    }
  }
  auto layout = ReadLayoutAt(invocation.operands[0]);
  if (auto* failure = std::get_if<Failure>(&layout))
    return FailAs(invocation, out, err, *failure, kBadInput);
  const LayoutFile& file = std::get<LayoutFile>(layout);
  // The user's page counts from 1 and shownPage from 0: "--page 2" shows index 1, and no page
  // leaves nullopt.
  const std::optional<int> shownPage = page ? std::optional(*page - 1) : std::nullopt;
  if (invocation.json) {
    out << LayoutJson(invocation.operands[0], file, shownPage) << "\n";
    return kSucceeded;
  }
  out << DescribeLayout(file, shownPage);
  // Legends are described only when PositionsShown holds for the layout.
  if (PositionsShown(file)) out << DescribeLegends(file);
  return kSucceeded;
}

int RunImport(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  // The first operand names the old file type, and the second is the file to import.
  const OldLayoutButton* button = FindImportButton(invocation.operands[0]);
  if (!button) {
    return Fail(err,
                {"Tipo de arquivo antigo desconhecido: " + invocation.operands[0] +
                 ". Os tipos estão em \"lavrix-cli importar --help\"."},
                kBadInput);
  }
  // kLargestOldFile is passed to ReadWholeFile as its size limit.
  auto bytes = ReadWholeFile(invocation.operands[1], kLargestOldFile);
  if (auto* failure = std::get_if<Failure>(&bytes)) return Fail(err, *failure, kBadInput);
  const std::string& old = std::get<std::string>(bytes);
  auto layout = ImportedLayout(*button, invocation.operands[1],
                               {reinterpret_cast<const std::uint8_t*>(old.data()), old.size()});
  if (auto* failure = std::get_if<Failure>(&layout)) return Fail(err, *failure, kBadInput);
  const LayoutFile& imported = std::get<LayoutFile>(layout);
  // Failing to write the output gives kNotDone, unlike the kBadInput of unreadable or invalid
  // input.
  if (auto failure = WriteWholeFile(*invocation.output, WriteLayoutFile(imported)))
    return Fail(err, *failure, kNotDone);
  out << "Layout importado em " << *invocation.output << " (modelo " << ModelText(imported.model)
      << ").\n";
  return kSucceeded;
}

int RunImage(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  auto layout = ReadLayoutAt(invocation.operands[0]);
  if (auto* failure = std::get_if<Failure>(&layout)) return Fail(err, *failure, kBadInput);
  auto image = ImageOfLayout(std::get<LayoutFile>(layout));
  if (auto* failure = std::get_if<Failure>(&image)) return Fail(err, *failure, kBadInput);
  const UsbImage& bytes = std::get<UsbImage>(image);
  // Without an output file the image is printed as a hex dump; with one, the raw bytes are
  // written.
  if (!invocation.output) {
    out << HexDump(bytes);
    return kSucceeded;
  }
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (auto failure = WriteWholeFile(*invocation.output, raw)) return Fail(err, *failure, kNotDone);
  return kSucceeded;
}

int RunDiff(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  auto first = ReadCompared(invocation.operands[0]);
  if (auto* failure = std::get_if<Failure>(&first))
    return FailAs(invocation, out, err, *failure, kBadInput);
  auto second = ReadCompared(invocation.operands[1]);
  if (auto* failure = std::get_if<Failure>(&second))
    return FailAs(invocation, out, err, *failure, kBadInput);
  const Compared& a = std::get<Compared>(first);
  const Compared& b = std::get<Compared>(second);
  std::vector<std::string> lines;
  std::string json;
  // Two layouts are compared entry by entry, with their legend differences appended. Any other
  // pair, a layout with an image included, is compared as two images.
  if (std::holds_alternative<LayoutFile>(a) && std::holds_alternative<LayoutFile>(b)) {
    const LayoutFile& layoutA = std::get<LayoutFile>(a);
    const LayoutFile& layoutB = std::get<LayoutFile>(b);
    lines = DiffLayouts(layoutA, layoutB);
    std::ranges::move(DiffLegends(layoutA, layoutB), std::back_inserter(lines));
    if (invocation.json) json = LayoutDiffJson(layoutA, layoutB, lines);
  } else {
    auto imageA = AsImage(a);
    if (auto* failure = std::get_if<Failure>(&imageA))
      return FailAs(invocation, out, err, *failure, kBadInput);
    auto imageB = AsImage(b);
    if (auto* failure = std::get_if<Failure>(&imageB))
      return FailAs(invocation, out, err, *failure, kBadInput);
    lines = DiffImages(std::get<UsbImage>(imageA), std::get<UsbImage>(imageB));
    if (invocation.json)
      json = ImageDiffJson(std::get<UsbImage>(imageA), std::get<UsbImage>(imageB), lines);
  }
  if (invocation.json) {
    out << json << "\n";
  } else if (lines.empty()) {
    out << "Sem diferenças.\n";
  } else {
    for (const std::string& line : lines)
      out << line << "\n";
  }
  // Any difference makes the status kNotDone, with or without --json, so a script can test the
  // status alone.
  return lines.empty() ? kSucceeded : kNotDone;
}

}  // namespace lavrix::cli
