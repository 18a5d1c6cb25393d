/*
 * Runs a WhatsApp share from the preview window and supplies the pieces it needs: checking and
 * filtering the mobile number, building the chat address, picking a fresh PDF path, opening the
 * chat and pasting. ShareOnWhatsApp drives the steps in order: check the number, export the PDF
 * through the window's callbacks, put it on the clipboard, open the chat, then paste. Every
 * outside effect goes through the Desktop, so an unattended desktop turns each step into a trace.
 */
#include "desktop/share.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/dates.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/desktop.h"

namespace qz::desktop {

namespace fs = std::filesystem;

bool IsValidMobile(std::string_view text) {
  if (text.size() != 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string BuildShareUrl(std::string_view base, std::string_view number) {
  std::string url(base);
  url += "?";
  if (!number.empty()) {
    // The country code 91 comes before the ten digits, so "9876543210" gives
    // "?phone=919876543210&text=...".
    url += "phone=91";
    url += number;
    url += "&";
  }
  url += "text=";
  // Only blanks are encoded; the message becomes "Please%20find%20the%20attached%20report%20PDF.".
  url += Replace(kShareMessage, " ", "%20");
  return url;
}

namespace {

std::string TimeStamp() {
  double now = Now();
  int y, mo, d, h, mi, s;
  SplitDate(now, y, mo, d);
  SplitTime(now, h, mi, s);
  char buf[32];
  // Fixed widths with zero padding give a 15-character stamp, so names sort in time order.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", y, mo, d, h, mi, s);
  return buf;
}

// "PreviewShare_<stamp>.pdf" in the folder, with "_2", "_3", ... when a share of the same second
// already left its file there.
std::string FreeShareName(const std::string& folder) {
  std::string stem = JoinPath(folder, "PreviewShare_" + TimeStamp());
  std::string path = stem + ".pdf";
  std::error_code ec;
  // The error_code overload reports false on error instead of throwing, so a path that cannot be
  // checked is taken as free.
  for (int n = 2; fs::exists(path, ec); ++n) path = stem + "_" + std::to_string(n) + ".pdf";
  return path;
}

}  // namespace

std::string BuildSharePdfPath() {
  std::string home = ProgramFolder();
  try {
    std::string operation = JoinPath(home, "OPERATION");
    std::string maildoc = JoinPath(operation, "MAILDOC");
    for (const std::string& dir : {operation, maildoc}) {
      // OPERATION is made first because create_directory does not create parents; its throwing
      // overload sends any failure to the catch below.
      if (!FolderExists(dir)) fs::create_directory(dir);
    }
    return FreeShareName(maildoc);
  } catch (const std::exception& e) {
    Trace("BuildSharePdfPath: " + std::string(e.what()));
    return FreeShareName(home);
  }
}

// Code 8 is backspace, which lets the user delete while every other non-digit key is blocked.
bool MobileKeyPasses(int charCode) { return charCode == 8 || (charCode >= '0' && charCode <= '9'); }

std::string MobileDigits(std::string_view text) {
  std::string digits;
  for (char c : text) {
    // Non-digits are dropped and copying stops at ten digits: "98-765 43210 99" becomes
    // "9876543210".
    if (digits.size() == 10) break;
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

void OpenWhatsAppChat(Desktop& desktop, std::string_view number) {
  // The web endpoint is tried only when the app's address did not open.
  if (desktop.OpenAddress(BuildShareUrl(kWhatsAppBase, number))) return;
  desktop.OpenAddress(BuildShareUrl(kWhatsAppWebBase, number));
}

bool PasteIntoWhatsApp(Desktop& desktop) {
  desktop.Sleep(3000);
  if (!desktop.ActivateWindow("WhatsApp")) {
    // Pasting into whatever window is active could drop the file into another program.
    Trace("WhatsApp window not found: the PDF stays on the clipboard, nothing pasted");
    return false;
  }
  desktop.Sleep(700);
  // ShareOnWhatsApp ignores this result, so a failed paste still counts as Shared.
  return desktop.SendKeys("ctrl+v");
}

ShareOutcome ShareOnWhatsApp(Desktop& desktop, std::string_view mobileText,
                             const ShareWindow& window) {
  auto warn = [&](const std::string& text) {
    desktop.MsgBox(text, Buttons::Ok, Icon::Exclamation, kShareTitle);
  };
  std::string number = Trim(mobileText);
  // An empty box is allowed; the chat address is then built without a phone number.
  if (!number.empty() && !IsValidMobile(number)) {
    warn("Enter valid 10 digit WhatsApp number.");
    return ShareOutcome::InvalidNumber;
  }
  ShareOutcome outcome = ShareOutcome::Shared;
  // Records whether setPreparing(true) ran, so the window is reset only in that case, including
  // after an exception.
  bool preparing = false;
  try {
    if (window.setPreparing) {
      window.setPreparing(true);
      preparing = true;
    }
    std::string pdf = BuildSharePdfPath();
    // A window without an export callback counts as a failed export.
    if (!window.exportPdf || !window.exportPdf(pdf)) {
      warn("PDF export failed for WhatsApp sharing.");
      outcome = ShareOutcome::ExportFailed;
    } else if (!desktop.CopyFileToClipboard(pdf)) {
      warn("PDF was created but could not be copied to clipboard:\r\n" + pdf);
      outcome = ShareOutcome::ClipboardFailed;
    } else {
      // The window gives up its top-most place before the chat opens, so the chat can come to the
      // front.
      if (window.releaseTopMost) window.releaseTopMost();
      OpenWhatsAppChat(desktop, number);
      PasteIntoWhatsApp(desktop);
    }
  } catch (const std::exception& e) {
    warn("WhatsApp share failed: " + std::string(e.what()));
    outcome = ShareOutcome::Failed;
  }
  if (preparing) window.setPreparing(false);
  return outcome;
}

}  // namespace qz::desktop
