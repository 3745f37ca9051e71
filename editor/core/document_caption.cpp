/*
 * Builds the window caption, with the change mark "*" right after the path and before any
 * reminder.
 */
#include "core/document_caption.h"

namespace lavrix {

std::string CaptionText(const DocumentCaption& caption, bool changed) {
  std::string text = "Lavrix Velmar";
  if (caption.path) text += " - " + *caption.path;
  if (changed) text += "*";
  if (caption.reminder) text += " - " + *caption.reminder;
  return text;
}

}  // namespace lavrix
