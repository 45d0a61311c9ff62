#pragma once

#include <Qt>
#include <functional>

// What a binding reacts to. Buttons are numbered as the toolkit reports them:
// 1 left, 2 middle, 3 right; on macOS 2 is the right and 3 the middle button.
// A press, release or double-click pattern with button 0 matches every button.
struct CanvasPattern {
    enum class Kind { press, b1_motion, release, double_click, enter, leave };

    Kind kind = Kind::press;
    int button = 0;

    static CanvasPattern press(int button) { return {Kind::press, button}; }
    static CanvasPattern b1_motion() { return {Kind::b1_motion, 1}; }
    static CanvasPattern release(int button) { return {Kind::release, button}; }
    static CanvasPattern double_click(int button = 1) { return {Kind::double_click, button}; }
    static CanvasPattern enter() { return {Kind::enter, 0}; }
    static CanvasPattern leave() { return {Kind::leave, 0}; }

    bool operator==(const CanvasPattern &) const = default;
};

// The event record handed to a binding.
struct CanvasEvent {
    double x = 0; // sheet coordinates of the pointer
    double y = 0;
    int x_root = 0; // screen coordinates, for posting popup menus
    int y_root = 0;
    int button = 0; // 0 for motion, enter and leave
    Qt::KeyboardModifiers modifiers;
    int item = 0; // the item the event is delivered for; 0 when none
};

using CanvasHandler = std::function<void(const CanvasEvent &)>;

// Identifies one binding for unbind; 0 is never handed out.
using BindingHandle = int;

// The number of a Qt button in the chart's bindings (1 left, 2 middle and 3
// right; on macOS 2 right and 3 middle); 0 for buttons not numbered here.
int toolkit_button(Qt::MouseButton button);
