// The pictures of the account-options window, drawn by the program: the
// banner, the background and the help picture of each group of accounts
// with its help text.
#ifndef VODRIX_COMPANIONS_GRENDAK_PICTURES_H_
#define VODRIX_COMPANIONS_GRENDAK_PICTURES_H_

#include "platform/bmp_image.h"
#include "store/data_folder/account_options_set.h"
#include "ui/controls/image_canvas.h"

namespace companions {

inline constexpr int kBannerWidth = 697;
inline constexpr int kBannerHeight = 65;
inline constexpr int kHelpPictureWidth = 601;
inline constexpr int kHelpPictureHeight = 323;

// A blue band of the banner's size (or another size, for the data
// modules' banners); DrawBanner writes its title.
platform::Bitmap BannerPicture(int width = kBannerWidth, int height = kBannerHeight);
void DrawBanner(ui::ImageCanvas& canvas);

// A light shade running from top to bottom.
platform::Bitmap BackgroundPicture(int width, int height);

// A white page with a dark blue frame; DrawHelpPicture writes the help
// text of the group whose note file is `group`.
platform::Bitmap HelpPicture();
void DrawHelpPicture(ui::ImageCanvas& canvas, store::AccountNote group);

}  // namespace companions

#endif  // VODRIX_COMPANIONS_GRENDAK_PICTURES_H_
