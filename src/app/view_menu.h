#pragma once

class CanvasView;
class QMenu;
class QWidget;
class SheetZoom;

// The View menu "V)表示": zoom in and out a step, back to 100 %, the whole
// chart, and every step by itself, the current one checked.
QMenu *build_view_menu(QWidget *parent, SheetZoom &zoom, const CanvasView &view);
