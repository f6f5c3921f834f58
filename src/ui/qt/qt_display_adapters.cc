// The adapters of containers and of controls that only show something:
// tool bars, bevels, panels, group and scroll boxes, shapes, labels,
// images, status bars.
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>
#include <array>

#include "ui/controls/controls.h"
#include "ui/controls/image_canvas.h"
#include "ui/qt/qt_captions.h"
#include "ui/qt/qt_control_adapter.h"
#include "ui/qt/qt_image_canvas.h"

namespace ui::qt {
namespace {

// Paints a Shape by itself, reading the model through a reference at each paint, so a later
// update() shows the current shape. The referenced Shape must outlive this widget.
class ShapeWidget : public QWidget {
 public:
  ShapeWidget(const Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(ToQColor(shape_.pen_color()));
    // The default colour is not converted; it fills white instead.
    p.setBrush(shape_.color() == kClDefault ? QColor(Qt::white) : ToQColor(shape_.color()));
    // Shrinking by one pixel on the right and bottom keeps the pen's outline inside the widget's
    // area.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (shape_.shape()) {
      case Shape::Type::kEllipse:
        p.drawEllipse(r);
        break;
      case Shape::Type::kRoundRect:
        // The corners of a round rectangle always use a radius of 8 pixels on both axes.
        p.drawRoundedRect(r, 8, 8);
        break;
      case Shape::Type::kRectangle:
        p.drawRect(r);
        break;
    }
  }

 private:
  const Shape& shape_;
};

// A frame whose children lie inside it.
class FrameAdapter : public WidgetAdapter {
 protected:
  // style_ is a QFrame shape and shadow combination, applied once when the frame is created.
  explicit FrameAdapter(int style) : style_(style) {}
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(style_);
    // The frame is both the visible widget and the client that the child controls are placed into.
    view.widget = view.client = frame;
  }
  // A bare frame shows no content of its own, so there is nothing to refresh.
  void SyncContent(Control&, ControlView&, AdapterHost&) const override {}

 private:
  int style_;
};

class ToolBarAdapter final : public FrameAdapter {
 public:
  ToolBarAdapter() : FrameAdapter(QFrame::StyledPanel | QFrame::Raised) {}
  Kind kind() const override { return Kind::kToolBar; }
};

class BevelAdapter final : public FrameAdapter {
 public:
  BevelAdapter() : FrameAdapter(QFrame::Box | QFrame::Sunken) {}
  Kind kind() const override { return Kind::kBevel; }
  bool drawn_on_parent() const override { return true; }
  bool plain() const override { return true; }
};

// Combines the horizontal and vertical alignment. Any value other than left or right centres
// across, and any other than top or bottom centres down. For example, kRight with kTop gives
// AlignRight | AlignTop.
Qt::Alignment PanelAlignment(const Panel& panel) {
  const Qt::Alignment across = panel.alignment() == Alignment::kLeft    ? Qt::AlignLeft
                               : panel.alignment() == Alignment::kRight ? Qt::AlignRight
                                                                        : Qt::AlignHCenter;
  const Qt::Alignment down = panel.vertical_alignment() == VerticalAlignment::kTop ? Qt::AlignTop
                             : panel.vertical_alignment() == VerticalAlignment::kBottom
                                 ? Qt::AlignBottom
                                 : Qt::AlignVCenter;
  return across | down;
}

class PanelAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kPanel; }
  bool plain() const override { return true; }
  bool opaque() const override { return true; }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* label = new QLabel(parent);
    // Keeps the text 6 pixels away from the label's edge.
    label->setIndent(6);
    view.widget = view.client = label;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    auto* label = static_cast<QLabel*>(view.widget);
    const auto& panel = static_cast<const Panel&>(c);
    label->setText(Q(StripAccelerator(c.caption())));
    label->setAlignment(PanelAlignment(panel));
    const Bevel3d bevel = panel.bevel_outer();
    // Only the outer bevel decides the frame: none gives no frame, raised gives a raised panel,
    // and anything else gives a sunken one.
    label->setFrameStyle(bevel == Bevel3d::kNone     ? QFrame::NoFrame
                         : bevel == Bevel3d::kRaised ? (QFrame::Panel | QFrame::Raised)
                                                     : (QFrame::Panel | QFrame::Sunken));
  }
};

class GroupBoxAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kGroupBox; }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    view.widget = view.client = new QGroupBox(parent);
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    // Unlike the labels and panels, the caption is passed without StripAccelerator.
    static_cast<QGroupBox*>(view.widget)->setTitle(Q(c.caption()));
  }
};

class ScrollBoxAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kScrollBox; }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* area = new QScrollArea(parent);
    // The scroll area holds a separate inner widget as its client. Child controls go into it, and
    // the area scrolls it.
    view.client = new QWidget();
    area->setWidget(view.client);
    view.widget = area;
  }
  // The client is as large as its children need.
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    // For example, children at (10,5) sized 100x20 and at (50,40) sized 30x10 give a 110x50
    // client. Without children the client is 0x0.
    int right = 0, bottom = 0;
    for (const Control* child : c.children()) {
      right = std::max(right, child->left() + child->width());
      bottom = std::max(bottom, child->top() + child->height());
    }
    view.client->resize(right, bottom);
  }
};

class ShapeAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kShape; }
  bool drawn_on_parent() const override { return true; }
  bool plain() const override { return true; }

 protected:
  void Create(Control& c, QWidget* parent, ControlView& view) const override {
    view.widget = new ShapeWidget(static_cast<Shape&>(c), parent);
  }
  void SyncContent(Control&, ControlView& view, AdapterHost&) const override {
    // The widget reads the Shape directly when it paints, so a repaint is all that is needed.
    view.widget->update();
  }
};

// Where a label may grow to on the right: the left edge of the nearest
// visible control beside it that starts at or after its laid-out right
// edge, else far away.
int RightLimit(const Control& c) {
  // 1 << 20 pixels stands for "far away" when no sibling limits the label.
  int limit = 1 << 20;
  // A control without a parent has no siblings to stop it.
  if (c.parent() == nullptr) return limit;
  for (const Control* other : c.parent()->children()) {
    // The label itself, hidden controls and controls without width never limit it.
    if (other == &c || !other->visible() || other->width() <= 0) continue;
    // The two are beside each other when their vertical ranges overlap. A label with top 10 and
    // height 20 overlaps a sibling with top 25, but not one with top 30.
    const bool beside =
        other->top() < c.top() + c.height() && c.top() < other->top() + other->height();
    // Only siblings starting at or after the label's right edge count, and the leftmost such edge
    // wins.
    if (beside && other->left() >= c.left() + c.width()) limit = std::min(limit, other->left());
  }
  return limit;
}

class LabelAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kLabel; }
  bool drawn_on_parent() const override { return true; }
  bool plain() const override { return true; }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    view.widget = new QLabel(parent);
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& host) const override {
    auto* label = static_cast<QLabel*>(view.widget);
    const auto& l = static_cast<const Label&>(c);
    label->setText(Q(StripAccelerator(l.caption())));
    label->setWordWrap(l.word_wrap());
    // Text always starts at the top; only the horizontal alignment follows the model.
    label->setAlignment(l.alignment() == Alignment::kCenter  ? Qt::AlignHCenter | Qt::AlignTop
                        : l.alignment() == Alignment::kRight ? Qt::AlignRight | Qt::AlignTop
                                                             : Qt::AlignLeft | Qt::AlignTop);
    // RightLimit gives the room up to the nearest sibling on the right.
    FitLabel(label, l, Bounds(c), RightLimit(c));
    // A clickable label looks like a link: it gets a pointing-hand cursor, and it is underlined
    // while the host reports it as the hovered link.
    if (c.has_click_handler()) {
      label->setCursor(Qt::PointingHandCursor);
      if (host.hovered_link() == label) {
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
      }
    }
  }
};

class ImageAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kImage; }
  bool drawn_on_parent() const override { return true; }
  bool plain() const override { return true; }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    view.widget = new QLabel(parent);
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    auto* label = static_cast<QLabel*>(view.widget);
    const auto& image = static_cast<const Image&>(c);
    // When stretch is set, the pixmap is scaled to the label's size.
    label->setScaledContents(image.stretch());
    if (const ImageCanvas* canvas = image.canvas()) {
      // A QtImageCanvas hands over its QImage directly. Any other canvas is converted through its
      // Bitmap picture.
      const auto* qt_canvas = dynamic_cast<const QtImageCanvas*>(canvas);
      label->setPixmap(QPixmap::fromImage(qt_canvas != nullptr ? qt_canvas->image()
                                                               : ToQImage(canvas->Picture())));
    } else if (!image.picture().empty() && QFile::exists(Q(image.picture()))) {
      label->setPixmap(QPixmap(Q(image.picture())));
    } else {
      // An image without a picture shows nothing, not even a frame.
      label->clear();
    }
  }
};

class StatusBarAdapter final : public WidgetAdapter {
 public:
  Kind kind() const override { return Kind::kStatusBar; }

 protected:
  void Create(Control& /*c*/, QWidget* parent, ControlView& view) const override {
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    view.widget = label;
  }
  void SyncContent(Control& c, ControlView& view, AdapterHost& /*host*/) const override {
    // The status bar shows the control's Value(), not its caption.
    static_cast<QLabel*>(view.widget)->setText(Q(c.Value()));
  }
};

}  // namespace

// The function-local statics build each adapter once, on first call, and keep it for the rest of
// the program. The returned span views the static array of nine pointers, so it stays valid.
std::span<const ControlAdapter* const> DisplayAdapters() {
  static const ToolBarAdapter tool_bar;
  static const BevelAdapter bevel;
  static const PanelAdapter panel;
  static const GroupBoxAdapter group_box;
  static const ScrollBoxAdapter scroll_box;
  static const ShapeAdapter shape;
  static const LabelAdapter label;
  static const ImageAdapter image;
  static const StatusBarAdapter status_bar;
  static const std::array<const ControlAdapter*, 9> adapters = {
      &tool_bar, &bevel, &panel, &group_box, &scroll_box, &shape, &label, &image, &status_bar};
  return adapters;
}

}  // namespace ui::qt
