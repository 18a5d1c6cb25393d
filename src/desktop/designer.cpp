/*
 * Shows a report's layout as an editable graphics scene and keeps the report's objects in step
 * with it. reload stacks one BandItem per section down the scene, each with a name label in the
 * gap above it and one ObjectItem child per object, so object positions are twips measured from
 * their band. Dragging an object or its corner Handle goes through itemChange into
 * objectGeometryChanged, which writes left, top, width and height into the report object and marks
 * the layout edited. Selection changes refill the side panel through showSelection, and panel
 * edits come back through applyPanel. A section rename or height change rebuilds the whole scene
 * and reselects the band by name.
 */
#include "desktop/designer.h"

#include <algorithm>

#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionGraphicsItem>

#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"
#include "report/report.h"

namespace qz::desktop {

namespace {

// The first band also starts this far down, and reload adds the gap after the last band too.
constexpr long kBandGap = 280;     // twips between bands, where a band's name is written
constexpr long kMinSize = 60;      // smallest object, twips
// The view is scaled by the inverse, so 15 scene twips make one screen pixel: a 9000-twip band
// shows 600 pixels wide.
constexpr double kTwipsPerPixel = 15;

// Passing the byte count means no terminating nul is needed, and nul bytes inside the string are
// kept.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// The rectangle of one section, selectable but not movable; it parents the section's ObjectItems
// and name label, so their positions are measured from the band's top-left corner.
class BandItem : public QGraphicsRectItem {
 public:
  BandItem(ReportDesigner* designer, int section, long width, long height)
      : designer_(designer), section_(section) {
    setRect(0, 0, width, height);
    setFlag(ItemIsSelectable);
    // A width of 0 is a cosmetic pen, one screen pixel whatever the 1/15 view scale.
    setPen(QPen(QColor(150, 150, 150), 0));
    setBrush(QColor(252, 252, 248));
  }
  int section() const { return section_; }

 protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
    if (change == ItemSelectedHasChanged) designer_->selectionChanged();
    return QGraphicsRectItem::itemChange(change, value);
  }

 private:
  ReportDesigner* designer_;
  int section_;
};

// The item of one report object, found again in the report by section number and index in that
// section's objects; it copies the kind, size, text and font it paints.
class ObjectItem : public QGraphicsRectItem {
 public:
  ObjectItem(ReportDesigner* designer, BandItem* band, int section, int object,
             const report::ReportObject& o)
      : QGraphicsRectItem(band), designer_(designer), section_(section), object_(object) {
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    kind_ = o.kind;
    width_ = std::max(o.width, 0L);
    height_ = std::max(o.height, 0L);
    setRect(0, 0, std::max(width_, kMinSize), std::max(height_, kMinSize));
    // While loading_ is set, itemChange neither clamps this first position nor reports it, so
    // building the page records no edit.
    loading_ = true;
    setPos(o.left, o.top);
    loading_ = false;
    lineWidth_ = o.lineWidth;
    align_ = o.align == report::Align::Right    ? Qt::AlignRight
             : o.align == report::Align::Center ? Qt::AlignHCenter
                                                : Qt::AlignLeft;
    text_ = o.kind == report::ObjectKind::Subreport ? "Subreport " + Q(o.subreport)
            : o.kind == report::ObjectKind::Picture ? "Picture " + Q(o.source)
                                                    : Q(o.source);
    font_.setFamily(Q(o.font.family));
    // Scene units are twips, so the size is multiplied by 20 (twips per point): 10 gives 200, and
    // anything that would round below 1 becomes 1.
    font_.setPixelSize(std::max(1, static_cast<int>(o.font.size * 20)));
    font_.setBold(o.font.bold);
    font_.setItalic(o.font.italic);
    // The handle is a child item, visible only while this object is selected.
    handle_ = new Handle(this);
    handle_->setVisible(false);  // the selected object shows its resize handle
    placeHandle();
  }
  int section() const { return section_; }
  int object() const { return object_; }
  // The object's own size: a line 0 twips high stays so, though it is drawn big enough to grab.
  long objectWidth() const { return width_; }
  long objectHeight() const { return height_; }
  void setText(const QString& text) {
    text_ = text;
    update();
  }
  // A new size from the corner handle or the panel.
  void setSize(double w, double h) {
    // Values are rounded to whole twips and floored at 0, with no band clamp: 30.4 by -5 gives
    // width_ 30 and height_ 0, drawn as 60 by 60.
    prepareGeometryChange();
    width_ = std::max(0L, std::lround(w));
    height_ = std::max(0L, std::lround(h));
    setRect(0, 0, std::max(width_, kMinSize), std::max(height_, kMinSize));
    placeHandle();
    designer_->objectGeometryChanged(this);
  }

  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    p->setPen(QPen(isSelected() ? QColor(0, 90, 200) : QColor(170, 170, 170), 0,
                   isSelected() ? Qt::SolidLine : Qt::DashLine));
    p->setBrush(Qt::NoBrush);
    p->drawRect(rect());
    // Lines and boxes as the page shows them; the others by their text.
    if (kind_ == report::ObjectKind::Line || kind_ == report::ObjectKind::Box) {
      // Lines and boxes use the object's own size, not the drawn rectangle, with a pen at least 1
      // twip wide; a line runs top-left to bottom-right, so a 0-high line is horizontal.
      p->setPen(QPen(Qt::black, std::max(lineWidth_, 1L)));
      if (kind_ == report::ObjectKind::Line)
        p->drawLine(QPointF(0, 0), QPointF(width_, height_));
      else
        p->drawRect(QRectF(0, 0, width_, height_));
      return;
    }
    p->setFont(font_);
    p->setPen(Qt::black);
    // The clip keeps long text inside the frame and is undone by restore; the text is inset 20
    // twips from each side.
    p->save();
    p->setClipRect(rect());
    p->drawText(rect().adjusted(20, 0, -20, 0), align_ | Qt::AlignVCenter, text_);
    p->restore();
  }

 protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
    // Positions are rounded to whole twips and clamped so the object's own size stays in the band:
    // in a 9000-twip band an object 2000 wide asked to go to x 8000 stops at 7000, and one wider
    // than the band stays at 0.
    if (change == ItemPositionChange && !loading_) {
      // An object stays inside its band.
      QPointF p = value.toPointF();
      QRectF band = parentItem()->boundingRect();
      double maxX = std::max(0.0, band.width() - width_);
      double maxY = std::max(0.0, band.height() - height_);
      return QPointF(std::clamp(std::round(p.x()), 0.0, maxX),
                     std::clamp(std::round(p.y()), 0.0, maxY));
    }
    if (change == ItemPositionHasChanged && !loading_) designer_->objectGeometryChanged(this);
    if (change == ItemSelectedHasChanged) {
      handle_->setVisible(isSelected());
      designer_->selectionChanged();
    }
    return QGraphicsRectItem::itemChange(change, value);
  }

 private:
  // The resize grip: a 90-twip square centred on its position, which as the owner's child sits at
  // the owner's bottom-right corner, so its position after a drag is the new size.
  class Handle : public QGraphicsRectItem {
   public:
    explicit Handle(ObjectItem* owner) : QGraphicsRectItem(owner), owner_(owner) {
      setRect(-45, -45, 90, 90);
      setBrush(QColor(0, 90, 200));
      setPen(Qt::NoPen);
      setCursor(Qt::SizeFDiagCursor);
      setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    }
    // Set while placeHandle moves the grip, so that move is not taken as a resize; otherwise
    // setSize would call placeHandle again.
    bool placing = false;

   protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
      if (change == ItemPositionChange && !placing) {
        // A drag cannot go below kMinSize: dropping the grip at (20, 500) yields 60 by 500.
        QPointF p = value.toPointF();
        return QPointF(std::max<double>(std::round(p.x()), kMinSize),
                       std::max<double>(std::round(p.y()), kMinSize));
      }
      if (change == ItemPositionHasChanged && !placing) {
        QPointF p = pos();
        owner_->setSize(p.x(), p.y());
      }
      return QGraphicsRectItem::itemChange(change, value);
    }

   private:
    ObjectItem* owner_;
  };

  // Placed at the drawn rectangle's corner, which is at least 60 by 60 even when the object's own
  // size is smaller.
  void placeHandle() {
    handle_->placing = true;
    handle_->setPos(rect().width(), rect().height());
    handle_->placing = false;
  }

  ReportDesigner* designer_;
  int section_, object_;
  report::ObjectKind kind_;
  long width_ = 0, height_ = 0, lineWidth_ = 0;
  Qt::Alignment align_ = Qt::AlignLeft;
  QString text_;
  QFont font_;
  Handle* handle_ = nullptr;
  bool loading_ = false;
};

ReportDesigner::ReportDesigner(QWidget* parent) : QWidget(parent) {
  scene_ = new QGraphicsScene(this);
  view_ = new QGraphicsView(scene_, this);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setDragMode(QGraphicsView::RubberBandDrag);
  view_->setBackgroundBrush(QColor(128, 128, 128));
  view_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  view_->scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);

  auto* panel = new QWidget(this);
  auto* form = new QFormLayout(panel);
  what_ = new QLabel(panel);
  text_ = new QLineEdit(panel);
  // Every spin box holds twips from 0 to 100000, stepping 15, one screen pixel at the view scale.
  auto spin = [panel] {
    auto* s = new QSpinBox(panel);
    s->setRange(0, 100000);
    s->setSingleStep(15);
    s->setSuffix(" tw");
    return s;
  };
  left_ = spin();
  top_ = spin();
  width_ = spin();
  height_ = spin();
  form->addRow(what_);
  form->addRow("Text", text_);
  form->addRow("Left", left_);
  form->addRow("Top", top_);
  form->addRow("Width", width_);
  form->addRow("Height", height_);
  panel->setFixedWidth(240);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_, 1);
  layout->addWidget(panel);

  // Edits apply when a field's editing finishes, not on each keystroke.
  connect(text_, &QLineEdit::editingFinished, this, [this] { applyPanel(); });
  for (QSpinBox* s : {left_, top_, width_, height_})
    connect(s, &QSpinBox::editingFinished, this, [this] { applyPanel(); });
  showSelection();
}

void ReportDesigner::setReport(ReportPtr report) {
  report_ = std::move(report);
  unsavedEdits_ = false;
  reload();
}

void ReportDesigner::reload() {
  // clear deletes every item, so BandItem and ObjectItem pointers held before a reload are no
  // longer valid.
  scene_->clear();
  if (!report_) {
    showSelection();
    return;
  }
  // With orientation 2 the paper's length serves as the page width; the band width is that minus
  // both margins, at least 1440: 11906 minus margins of 1000 each gives 9906.
  long paper = report_->orientation() == 2 ? report_->paperLength() : report_->paperWidth();
  long width = std::max(1440L, paper - report_->leftMargin() - report_->rightMargin());
  long y = kBandGap;
  QFont labelFont;
  labelFont.setPixelSize(170);
  // Sections are numbered from 1; a band of height 0 or less is drawn 1 twip high.
  for (int s = 1; s <= report_->sectionCount(); ++s) {
    report::Section& section = report_->section(s);
    auto* band = new BandItem(this, s, width, std::max(section.height, 1L));
    band->setPos(0, y);
    scene_->addItem(band);
    auto* label = new QGraphicsSimpleTextItem(Q(section.name), band);
    label->setFont(labelFont);
    label->setBrush(Qt::white);
    // The label sits 230 twips above its band, inside the 280-twip gap.
    label->setPos(0, -230);
    for (int o = 0; o < section.objectCount(); ++o)
      new ObjectItem(this, band, s, o, section.objects[static_cast<size_t>(o)]);
    // Sections 1000 and 2000 high put bands at 280 and 1560, and y ends at 3840, the scene height.
    y += std::max(section.height, 1L) + kBandGap;
  }
  scene_->setSceneRect(-300, 0, width + 600, y);
  showSelection();
}

ObjectItem* ReportDesigner::selectedItem() const {
  // The first object the scene lists among the selected items; when a rubber band selects both an
  // object and a band, showSelection shows the object.
  for (QGraphicsItem* i : scene_->selectedItems())
    if (auto* o = dynamic_cast<ObjectItem*>(i)) return o;
  return nullptr;
}

BandItem* ReportDesigner::selectedBand() const {
  for (QGraphicsItem* i : scene_->selectedItems())
    if (auto* b = dynamic_cast<BandItem*>(i)) return b;
  return nullptr;
}

report::ReportObject* ReportDesigner::selectedObject() {
  ObjectItem* item = selectedItem();
  if (!item || !report_) return nullptr;
  return &report_->section(item->section()).objects[static_cast<size_t>(item->object())];
}

report::Section* ReportDesigner::selectedSection() {
  BandItem* band = selectedBand();
  if (!band || !report_) return nullptr;
  return &report_->section(band->section());
}

bool ReportDesigner::selectObject(std::string_view name) {
  // With no report, reload leaves the scene empty, so report_ is only read when items exist. The
  // first matching object becomes the only selection and is scrolled into view.
  for (QGraphicsItem* i : scene_->items()) {
    auto* o = dynamic_cast<ObjectItem*>(i);
    if (!o) continue;
    const auto& obj = report_->section(o->section()).objects[static_cast<size_t>(o->object())];
    if (EqualsNoCase(obj.name, name)) {
      scene_->clearSelection();
      o->setSelected(true);
      view_->ensureVisible(o);
      return true;
    }
  }
  return false;
}

bool ReportDesigner::selectSection(std::string_view name) {
  // With duplicate names the first band the scene lists is chosen; unlike selectObject there is no
  // scrolling.
  for (QGraphicsItem* i : scene_->items()) {
    auto* b = dynamic_cast<BandItem*>(i);
    if (b && EqualsNoCase(report_->section(b->section()).name, name)) {
      scene_->clearSelection();
      b->setSelected(true);
      return true;
    }
  }
  return false;
}

void ReportDesigner::moveSelected(long left, long top) {
  // Goes through setPos, so the band clamp and the write-back in itemChange apply.
  if (ObjectItem* item = selectedItem()) item->setPos(left, top);
}

void ReportDesigner::resizeSelected(long width, long height) {
  if (ObjectItem* item = selectedItem()) item->setSize(width, height);
}

void ReportDesigner::setSelectedText(const std::string& text) {
  ObjectItem* item = selectedItem();
  report::ReportObject* o = selectedObject();
  if (!item || !o) return;
  o->source = text;
  item->setText(Q(text));
  layoutChangedInModel();
}

void ReportDesigner::setSelectedSectionHeight(long height) {
  report::Section* s = selectedSection();
  if (!s) return;
  std::string name = s->name;
  // A band keeps room for its lowest object: objects at top 500 height 300 and top 1000 height 200
  // give 1200, so asking for 800 sets 1200.
  long lowest = 0;  // a band keeps room for its objects
  for (const auto& o : s->objects) lowest = std::max(lowest, o.top + o.height);
  s->height = std::max(height, lowest);
  layoutChangedInModel();
  // reload deletes the band items, so the band is reselected by name afterwards.
  reload();
  selectSection(name);
}

void ReportDesigner::setSelectedSectionName(const std::string& name) {
  report::Section* s = selectedSection();
  if (!s || Trim(name).empty()) return;
  s->name = name;
  layoutChangedInModel();
  reload();
  selectSection(name);
}

// The item's own size is stored, not the drawn 60-twip minimum.
void ReportDesigner::objectGeometryChanged(ObjectItem* item) {
  if (!report_) return;
  auto& o = report_->section(item->section()).objects[static_cast<size_t>(item->object())];
  o.left = std::lround(item->pos().x());
  o.top = std::lround(item->pos().y());
  o.width = item->objectWidth();
  o.height = item->objectHeight();
  layoutChangedInModel();
  if (item->isSelected()) showSelection();
}

void ReportDesigner::layoutChangedInModel() {
  // Every edit also tells the report to discard its saved data and emits layoutChanged.
  unsavedEdits_ = true;
  if (report_) report_->discardSavedData();
  emit layoutChanged();
}

void ReportDesigner::selectionChanged() { showSelection(); }

void ReportDesigner::showSelection() {
  // While set, applyPanel returns at once, so an editingFinished raised while the panel refills
  // does not write values back.
  updatingPanel_ = true;
  report::ReportObject* o = report_ ? selectedObject() : nullptr;
  // An object wins over a band; a band enables only the name and height fields, and disabled
  // fields keep their last values.
  report::Section* s = (!o && report_) ? selectedSection() : nullptr;
  bool any = o || s;
  text_->setEnabled(any);
  left_->setEnabled(o != nullptr);
  top_->setEnabled(o != nullptr);
  width_->setEnabled(o != nullptr);
  height_->setEnabled(any);
  if (o) {
    what_->setText("Object " + Q(o->name));
    text_->setText(Q(o->source));
    left_->setValue(static_cast<int>(o->left));
    top_->setValue(static_cast<int>(o->top));
    width_->setValue(static_cast<int>(o->width));
    height_->setValue(static_cast<int>(o->height));
  } else if (s) {
    what_->setText("Section");
    text_->setText(Q(s->name));
    height_->setValue(static_cast<int>(s->height));
  } else {
    what_->setText(report_ ? "Nothing selected" : "No report");
    text_->clear();
  }
  updatingPanel_ = false;
}

void ReportDesigner::applyPanel() {
  if (updatingPanel_) return;
  // Only fields that differ from the report produce an edit.
  if (report::ReportObject* o = selectedObject()) {
    std::string text = text_->text().toStdString();
    if (text != o->source) setSelectedText(text);
    if (left_->value() != o->left || top_->value() != o->top)
      moveSelected(left_->value(), top_->value());
    if (width_->value() != o->width || height_->value() != o->height)
      resizeSelected(width_->value(), height_->value());
  } else if (report::Section* s = selectedSection()) {
    std::string name = text_->text().toStdString();
    // Read before the rename, because the rename reloads and reselects the band, which refills the
    // height box from the report; the section is then looked up again.
    long height = height_->value();
    if (name != s->name) setSelectedSectionName(name);
    if (report::Section* again = selectedSection(); again && height != again->height)
      setSelectedSectionHeight(height);
  }
}

void ReportDesigner::save(const std::string& path) {
  // unsavedEdits_ clears only when a report exists and the file is found afterwards.
  if (!report_) throw Error(ErrorKind::ReportEngine, "The designer has no report to save");
  report_->save(path);
  if (!FileExists(path)) throw Error(ErrorKind::FileIo, "The file was not written: " + path);
  unsavedEdits_ = false;
}

}  // namespace qz::desktop
