#pragma once

#include <QWidget>

namespace lavrix {

// The desktop's usual keys for New, Open, Save and the manual, beside the menus' access keys.
void AddMenuShortcuts(QWidget& window);

}  // namespace lavrix
