#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <string>

namespace lavrix::manual {

using Pictures = std::map<std::string, QImage, std::less<>>;

// Every window the manual shows, by figure name, built as the editor builds it on the
// simulated platform, with the libraries and model pictures of `programDirectory`. The
// libraries are those beside `libraryAnchor`, any function of a module in that folder.
Pictures TakeWindowPictures(const QString& programDirectory, const void* libraryAnchor);

}  // namespace lavrix::manual
