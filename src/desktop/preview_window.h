// The preview window of the Qt desktop: the report viewer below a strip of buttons (the
// WhatsApp share with its mobile box, the designer buttons for the user "PROGRAMMER", Reject),
// the designer pane, and the first five seconds on top of every other window over the work area.
//
// Positions and sizes are laid out in twips of the window's inner area, 15 twips to a pixel.
#pragma once

#include <string>

#include <QDialog>
#include <QLineEdit>

#include "desktop/desktop.h"
#include "desktop/share.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace qz::desktop {

class ReportDesigner;
class ReportViewer;

// The mobile box: digits only, at most 10 (typing and pasting alike).
class MobileBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit MobileBox(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void textChangedHandler();
  bool busy_ = false;
};

class PreviewWindow : public QDialog, public VY_FrmReport {
  Q_OBJECT
 public:
  explicit PreviewWindow(Desktop& desktop);
  ~PreviewWindow() override;

  // VY_FrmReport
  void SetCaption(std::string_view caption) override;
  std::string Caption() const override;
  void SetReportSource(ReportPtr report) override;
  ReportPtr ReportSource() const override;
  void ViewReport() override;
  void SetZoom(int level) override;
  int Zoom() const override;
  void RefreshReport(bool refreshData) override;
  int PageCount() const override;
  int CurrentPage() const override;
  void ShowPage(int page) override;
  void SetDesignerReport(ReportPtr report) override;
  void SetExportPath(std::string path) override;
  void ShowModal() override;
  void Show() override;
  // The routine's unload: the window closes without a question.
  void Unload() override;
  // The window is gone from the screen (destroyed by another program, or the display lost):
  // traced with `how`; its open dialogs are answered as nobody can answer them any more (print,
  // export and the other dialogs Cancel, the designer's unsaved-edits question Discard; each
  // traced), then it closes as the close box closes it, unsaved designer edits answered as on an
  // unattended run (Discard). What waited for those dialogs goes on with the answers and the job
  // goes on to its end.
  void WindowLost(std::string_view how);

  // The buttons, as the user presses them.
  void DesignerClick();  // Command1 "&DESIGNER"
  void SaveClick();      // Command2 "&Save"
  void SaveAsClick();    // Command5 "Save &As"
  // Command3 "&Reject"; with unsaved designer edits it first asks (Save, Discard, Cancel).
  void RejectClick();
  void PreviewClick();   // Command4 "&Preview"
  void ShareClick();     // cmdWhatsAppShare
  // The viewer's print button: the printer named in the job, the report's paper kept, the
  // print dialog.
  void PrintButtonClicked(bool& printByViewer);
  // Out of the top-most band and minimised (before the share opens WhatsApp).
  void ReleaseTopMost();

  bool designerButtonsVisible() const;
  bool designerVisible() const;
  bool topMost() const { return topMost_; }
  bool topMostTimerActive() const;
  bool unloaded() const { return unloaded_; }
  ReportViewer* viewer() const { return viewer_; }
  ReportDesigner* designer() const { return designer_; }
  MobileBox* mobileBox() const { return mobile_; }
  QPushButton* shareButton() const { return share_; }
  // Whether the share PDF of the report could be made (`ExportPreviewToPdf`).
  bool ExportPreviewToPdf(const std::string& path);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Restored from minimised: laid out again (a resize while minimised moved nothing).
  void changeEvent(QEvent* event) override;
  // The close box: the window unloads, after the question on unsaved designer edits.
  void reject() override;
  // Escape closes nothing: a slip of the key must not lose the designer's unsaved changes.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void MakeTopMostWorkArea();
  void SetTopMost(bool on);
  void FirstActivation();
  void LayOut();
  // Writes the designer's layout and records the save (the copy-back rule); a failure is said
  // in a message box. True when written.
  bool SaveDesignerTo(const std::string& path);
  // With unsaved designer edits, asks whether to save them: Save (saved and recorded as the Save
  // button does; a failed save keeps the window), Discard, Cancel. True when the window may close.
  // A window no longer shown asks nobody: the question is traced and answered Discard.
  bool MayClose(bool windowShown = true);
  // Answers the dialogs on screen that this window owns, as WindowLost says.
  void AnswerOpenDialogs();
  // Hides the window and unloads it.
  void CloseWindow();
  void FinishUnload();

  Desktop& desktop_;
  ReportViewer* viewer_;
  ReportDesigner* designer_;
  QFrame *frame1_, *frame2_, *frame3_;
  QPushButton *command1_, *command2_, *command3_, *command4_, *command5_, *share_;
  QLabel* label_;
  MobileBox* mobile_;
  QTimer* releaseTopMost_;
  bool activated_ = false;
  bool topMost_ = false;
  bool unloaded_ = false;
  bool lost_ = false;
};

}  // namespace qz::desktop
