// The report designer: the layout's page with its bands one below the other and the objects of
// each band. The user selects an object or a band, drags an object to move it, drags its corner
// handle to resize it, and edits its text, place and size (and a band's name and height) in the
// side panel. Every change goes straight into the report's layout (so the viewer shows it after
// a refresh); save writes the layout file.
//
// The designer knows whether the layout holds edits that no save has written (an editor's
// "modified" state): every edit sets it, a save that wrote the file clears it, and so does a new
// report.
//
// Scene units are twips of the band (the layout's own units): an object's scene position inside
// its band is its left and top.
#pragma once

#include <string>
#include <string_view>

#include <QWidget>

#include "desktop/desktop.h"

class QGraphicsScene;
class QGraphicsView;
class QLineEdit;
class QSpinBox;
class QLabel;

namespace qz::report {
struct ReportObject;
struct Section;
}  // namespace qz::report

namespace qz::desktop {

class ObjectItem;
class BandItem;

class ReportDesigner : public QWidget {
  Q_OBJECT
 public:
  explicit ReportDesigner(QWidget* parent = nullptr);

  // The report whose layout is edited (none: an empty page, and save fails).
  void setReport(ReportPtr report);
  const ReportPtr& report() const { return report_; }
  // Builds the page again from the layout.
  void reload();

  // Selection by name (letter case ignored); false when there is no such object or band.
  bool selectObject(std::string_view name);
  bool selectSection(std::string_view name);
  report::ReportObject* selectedObject();
  report::Section* selectedSection();

  // Edits of the selection, as the mouse and the side panel make them. Positions and sizes are
  // twips; an object stays inside its band.
  void moveSelected(long left, long top);
  void resizeSelected(long width, long height);
  void setSelectedText(const std::string& text);
  void setSelectedSectionHeight(long height);
  void setSelectedSectionName(const std::string& name);

  // Writes the layout to `path`; throws qz::Error when there is no report or the file was not
  // written.
  void save(const std::string& path);
  // Edits made since the report was set or last saved.
  bool hasUnsavedEdits() const { return unsavedEdits_; }

  QGraphicsScene* scene() const { return scene_; }

  // Called by the items of the page.
  void objectGeometryChanged(ObjectItem* item);
  void selectionChanged();

 signals:
  void layoutChanged();

 private:
  void layoutChangedInModel();
  void showSelection();
  void applyPanel();
  ObjectItem* selectedItem() const;
  BandItem* selectedBand() const;

  ReportPtr report_;
  QGraphicsScene* scene_;
  QGraphicsView* view_;
  QLabel* what_;
  QLineEdit* text_;
  QSpinBox *left_, *top_, *width_, *height_;
  bool updatingPanel_ = false;
  bool unsavedEdits_ = false;
};

}  // namespace qz::desktop
