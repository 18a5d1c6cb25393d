// The rules of the WhatsApp share that need no window: the mobile number, the share address, the
// mobile box's filtering and the share PDF's name and folder.
#include <filesystem>

#include <gtest/gtest.h>

#include "desktop/share.h"
#include "desktop_fixture.h"
#include "support/fixture.h"

namespace qz::desktop {
namespace share_rules_test {

// The cases show that IsValidMobile accepts exactly ten characters, all of them digits. Nine or
// eleven digits fail, as do an inner space, a trailing letter, the empty string and a leading
// space.
TEST(ShareRules, ValidMobileIsExactlyTenDigits) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"9876543210", true}, {"987654321", false}, {"98765432100", false},
               {"98765 4321", false}, {"987654321a", false}, {"", false}, {" 9876543210", false}};
  for (const auto& c : cases) EXPECT_EQ(IsValidMobile(c.text), c.valid) << c.text;
}

// BuildShareUrl puts 91 in front of a non-empty number, so "9876543210" becomes phone=919876543210
// ahead of the fixed message. An empty number drops the phone part and its ampersand. The same
// holds for the kWhatsAppWebBase base.
TEST(ShareRules, AddressCarriesPhoneOnlyWithANumber) {
  EXPECT_EQ(BuildShareUrl("whatsapp://send", "9876543210"),
            "whatsapp://send?phone=919876543210&text=Please%20find%20the%20attached%20report%20PDF.");
  EXPECT_EQ(BuildShareUrl("whatsapp://send", ""),
            "whatsapp://send?text=Please%20find%20the%20attached%20report%20PDF.");
  EXPECT_EQ(BuildShareUrl(kWhatsAppWebBase, "9876543210"),
            "https://api.whatsapp.com/send?phone=919876543210&text=Please%20find%20the%20attached"
            "%20report%20PDF.");
}

// MobileDigits drops every non-digit and then keeps at most ten digits. For example, "+91
// 98765-43210" yields "9198765432": a typed country code shifts the number and cuts off its last
// two digits.
TEST(ShareRules, MobileBoxKeepsTheFirstTenDigits) {
  struct Case {
    const char* text;
    const char* kept;
  } cases[] = {{"12345 67890a1", "1234567890"}, {"98765", "98765"}, {"abc", ""},
               {"+91 98765-43210", "9198765432"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(MobileDigits(c.text), c.kept) << c.text;
}

TEST(ShareRules, MobileBoxLetsThroughDigitsAndBackspaceOnly) {
  // Code 8 is backspace. The characters '/' and ':' sit just below '0' and just above '9', so they
  // check both ends of the digit range. Code 13 (Enter) is refused.
  for (int code : {8, int('0'), int('5'), int('9')}) EXPECT_TRUE(MobileKeyPasses(code)) << code;
  for (int code : {int('a'), int(' '), int('+'), int('/'), int(':'), 13}) EXPECT_FALSE(MobileKeyPasses(code)) << code;
}

TEST(ShareRules, SharePdfGoesUnderMaildocWithTheTimeStamp) {
  test::TempHome home;
  // Pinning the clock through QUZPRTWN_NOW makes the name predictable: 2024-03-05 14:07:09 gives
  // the stamp 20240305_140709.
  test::EnvVar now("QUZPRTWN_NOW", std::string("2024-03-05 14:07:09"));
  std::string first = BuildSharePdfPath();
  EXPECT_EQ(first, home.path() + "/OPERATION/MAILDOC/PreviewShare_20240305_140709.pdf");
  // BuildSharePdfPath itself creates OPERATION/MAILDOC when it is missing.
  EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/OPERATION/MAILDOC"));
  // A second share in the same second must not overwrite the first one's file.
  test::WriteFile(first, "%PDF-1.4");
  std::string second = BuildSharePdfPath();
  EXPECT_EQ(second, home.path() + "/OPERATION/MAILDOC/PreviewShare_20240305_140709_2.pdf");
}

TEST(ShareRules, SharePdfFallsBackToTheProgramFolder) {
  test::TempHome home;
  test::EnvVar now("QUZPRTWN_NOW", std::string("2024-03-05 14:07:09"));
  // A plain file named OPERATION stops the folder from being made, so the PDF name is placed
  // directly under home.path().
  test::WriteFile(home.path() + "/OPERATION", "a file where the folder should be");
  EXPECT_EQ(BuildSharePdfPath(), home.path() + "/PreviewShare_20240305_140709.pdf");
}

}  // namespace share_rules_test
}  // namespace qz::desktop
