#include "canvas/canvas_event.h"

int toolkit_button(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
#ifdef Q_OS_MACOS
    // On macOS the right button is number 2 and the middle one 3.
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 3;
#else
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
#endif
    default:
        return 0;
    }
}
