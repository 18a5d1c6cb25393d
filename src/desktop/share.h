// The WhatsApp share of the preview window: the report on screen becomes a PDF under
// "OPERATION/MAILDOC" of the program folder, the file goes on the clipboard, a chat with the mobile
// number is opened through "whatsapp://send" (or the web send endpoint when that does not open),
// and after a pause the WhatsApp window is activated and the paste keystroke sent.
//
// The paste keystroke is sent only when the WhatsApp window was found and activated: otherwise the
// file stays on the clipboard and nothing is pasted into whatever window happens to be active.
// Two shares within the same second get distinct files ("_2", "_3", ... after the time stamp).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qz::desktop {

class Desktop;

inline constexpr std::string_view kShareTitle = "WhatsApp Share";
inline constexpr std::string_view kWhatsAppBase = "whatsapp://send";
inline constexpr std::string_view kWhatsAppWebBase = "https://api.whatsapp.com/send";
inline constexpr std::string_view kShareMessage = "Please find the attached report PDF.";

// Exactly 10 characters, each "0" to "9".
bool IsValidMobile(std::string_view text);
// base "?" ["phone=91" number "&"] "text=" message, blanks of the message as "%20".
std::string BuildShareUrl(std::string_view base, std::string_view number);
// A new share PDF path under <program folder>/OPERATION/MAILDOC (folders created), named
// "PreviewShare_yyyymmdd_hhnnss.pdf"; in the program folder itself when the folders cannot be made.
std::string BuildSharePdfPath();

// The mobile box: a key passes when it is backspace (8) or a digit; after any change the text
// becomes its first 10 digits in order.
bool MobileKeyPasses(int charCode);
std::string MobileDigits(std::string_view text);

// What the share needs of the window it runs in.
struct ShareWindow {
  std::function<bool(const std::string& pdfPath)> exportPdf;  // ExportPreviewToPdf
  std::function<void()> releaseTopMost;                      // out of the top-most band, minimised
  std::function<void(bool preparing)> setPreparing;           // button caption, enabled, pointer
};

enum class ShareOutcome { InvalidNumber, ExportFailed, ClipboardFailed, Shared, Failed };

// The share button (`cmdWhatsAppShare_Click`) with the text of the mobile box.
ShareOutcome ShareOnWhatsApp(Desktop& desktop, std::string_view mobileText,
                             const ShareWindow& window);
// `OpenWhatsAppChat`: the app's address, then the web endpoint when that did not open.
void OpenWhatsAppChat(Desktop& desktop, std::string_view number);
// `PasteIntoWhatsApp`: pause, activate "WhatsApp", pause, paste (only into that window).
bool PasteIntoWhatsApp(Desktop& desktop);

}  // namespace qz::desktop
