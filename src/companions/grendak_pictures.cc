/*
 * Builds the pictures of the account-options window as pixel bitmaps and writes their texts on
 * canvases made from them. Each bitmap is made first and its text drawn afterwards: the banner and
 * the background are colour gradients, and the help picture is a white page with a one-pixel
 * frame. DrawHelpPicture picks the text of one group and adds the lines common to all groups below
 * it.
 */
#include "companions/grendak_pictures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace companions {
namespace {

// In $00BBGGRR order 0x800000 is blue 128, the same navy that Rgb(0, 0, 128) gives the frame in
// bitmap order.
constexpr ui::Color kNavy = 0x800000;  // $00BBGGRR

// 0x00RRGGBB, as bitmaps hold their pixels.
std::uint32_t Rgb(int r, int g, int b) {
  // Red goes to bits 16 to 23, e.g. Rgb(0, 0, 128) is 0x000080, the reverse of ui::Color's order.
  return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

// Linear step from `from` to `to` over `steps` points, truncated by integer division; the last
// step reaches `to`. E.g. Between(0, 40, 348, 697) = 40 * 348 / 696 = 20, and a single step
// divides by 1 rather than 0.
int Between(int from, int to, int step, int steps) {
  return from + (to - from) * step / (steps > 1 ? steps - 1 : 1);
}

platform::Bitmap Filled(int width, int height, std::uint32_t pixel) {
  platform::Bitmap picture;
  picture.width = width;
  picture.height = height;
  // Widened before multiplying, so the pixel count does not overflow int.
  picture.pixels.assign(static_cast<std::size_t>(width) * height, pixel);
  return picture;
}

struct HelpText {
  const char* title;
  std::vector<const char*> lines;
};

// The contributions group, or any other value, takes the text after the switch.
HelpText HelpTextOf(store::AccountNote group) {
  switch (group) {
    case store::AccountNote::kMonthlyTax:
      return {"Kontierung Lohnsteuer, DB, DZ und Kommunalsteuer",
              {"Diese Konten druckt die Lohnverrechnung im Bericht \"Lohnsteuer DB DZ",
               "Kommunalsteuer\" als Kontierungsvorschlag, wenn im Berichtsfenster",
               "\"Kontierungsvorschlag mit Konten\" angekreuzt ist.", "",
               "Soll: das Aufwandskonto, z. B. 6610 für den DB.",
               "Haben: das Verbindlichkeitskonto, z. B. 3680 für das Finanzamt.", "",
               "Das Notizfeld rechts wird als Kontenliste unter dem Vorschlag gedruckt."}};
    case store::AccountNote::kBookingList:
      return {
          "Buchungsliste Lohn- / Gehaltsabrechnung",
          {"Diese Konten stehen im Kontierungsvorschlag der Buchungsliste, die mit",
           "der Überweisungsliste gedruckt wird: Soll vor, Haben nach dem \"/\".", "",
           "Bruttobezüge und Spesenersatz werden im Soll gebucht, Sozialversicherung,",
           "Lohnsteuer, Vorschuss, Exekution, einbehaltene Beiträge und Auszahlung", "im Haben.",
           "", "Das Notizfeld wird als Kontenliste gedruckt, wenn im Berichtsfenster",
           "\"Kontierungsvorschlag mit Konten\" angekreuzt ist."}};
    case store::AccountNote::kContributions:
      break;
  }
  return {"monatliche Beitragsgrundlagenmeldung - mBGM",
          {"Diese Konten stehen im \"Kontierungsvorschlag SV-Beiträge\" am Ende der",
           "Liste zur mBGM: Dienstnehmer- und Dienstgeberanteil, MV-Beiträge und",
           "Service-Entgelte im Soll, die Verbindlichkeiten gegenüber der",
           "Sozialversicherung im Haben.", "",
           "Das Notizfeld wird unter dem Vorschlag als Kontenliste gedruckt."}};
}

// Said in every group's help.
constexpr const char* kCommonLines[] = {
    "Ein Konto hat höchstens 5 Zeichen; ein leeres Feld druckt kein Konto.",
    "\"Speichern\" legt Konten und Notizen im Datenverzeichnis ab, \"Abbrechen\"",
    "schließt das Fenster ohne zu speichern. Fehlt eine der Dateien, druckt die",
    "Lohnverrechnung ihre eingebauten Konten."};

}  // namespace

// One colour per column, from red 0, green 0, blue 128 at the left to 40, 90, 170 at the right.
platform::Bitmap BannerPicture(int width, int height) {
  platform::Bitmap picture = Filled(width, height, 0);
  for (int x = 0; x < width; ++x) {
    const std::uint32_t pixel =
        Rgb(Between(0, 40, x, width), Between(0, 90, x, width), Between(128, 170, x, width));
    // Pixels are stored row by row, at index y * width + x.
    for (int y = 0; y < height; ++y) picture.pixels[y * width + x] = pixel;
  }
  return picture;
}

void DrawBanner(ui::ImageCanvas& canvas) {
  canvas.SetFont({"Arial", 18, true, false, ui::kClWhite});
  canvas.TextOut(18, 6, "Kontierungsvorschlag");
  canvas.SetFont({"Arial", 10, false, false, ui::kClWhite});
  canvas.TextOut(20, 40, "Konten und Notizen der Buchungsvorschläge");
}

// One colour per row, from 244, 247, 251 at the top to 214, 225, 238 at the bottom.
platform::Bitmap BackgroundPicture(int width, int height) {
  platform::Bitmap picture = Filled(width, height, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t pixel = Rgb(Between(244, 214, y, height), Between(247, 225, y, height),
                                    Between(251, 238, y, height));
    for (int x = 0; x < width; ++x) picture.pixels[y * width + x] = pixel;
  }
  return picture;
}

platform::Bitmap HelpPicture() {
  platform::Bitmap picture = Filled(kHelpPictureWidth, kHelpPictureHeight, Rgb(255, 255, 255));
  const std::uint32_t frame = Rgb(0, 0, 128);
  for (int x = 0; x < kHelpPictureWidth; ++x) {
    // Top and bottom rows of the frame; the loop below draws the left and right columns.
    picture.pixels[x] = frame;
    picture.pixels[(kHelpPictureHeight - 1) * kHelpPictureWidth + x] = frame;
  }
  for (int y = 0; y < kHelpPictureHeight; ++y) {
    picture.pixels[y * kHelpPictureWidth] = frame;
    picture.pixels[y * kHelpPictureWidth + kHelpPictureWidth - 1] = frame;
  }
  return picture;
}

void DrawHelpPicture(ui::ImageCanvas& canvas, store::AccountNote group) {
  const HelpText help = HelpTextOf(group);
  canvas.SetFont({"Arial", 12, true, false, kNavy});
  canvas.TextOut(16, 12, help.title);
  canvas.SetFont({"Arial", 10, false, false, ui::kClBlack});
  // The body starts at 46, with 19 pixels per line; empty strings still take a line. With the
  // booking list's nine lines and one blank line before them, the last common line starts at 46 +
  // 9·19 + 19 + 3·19 = 293, inside the 323-pixel page.
  int y = 46;
  constexpr int kPitch = 19;
  for (const char* line : help.lines) {
    canvas.TextOut(16, y, line);
    y += kPitch;
  }
  y += kPitch;
  for (const char* line : kCommonLines) {
    canvas.TextOut(16, y, line);
    y += kPitch;
  }
}

}  // namespace companions
