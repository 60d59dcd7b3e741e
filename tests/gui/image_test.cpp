/*
 * Sends real picture files through the image cache and looks at the result on the screen or at the
 * bitmap returned. Pictures come from three sources: the board's driver by id, a firmware file by
 * GUID, and a drive by URL. Whatever fails gives the one placeholder bitmap, so comparing pointers
 * is enough to tell failure from success. The cache outlives a single lookup, which is why the
 * tests vary their ids and clear the last request.
 */
#include <cstdlib>

#include "data/image_ids.h"
#include "efi/handles.h"
#include "gui/canvas.h"
#include "gui/image_cache.h"
#include "include/protocols/image_resource.h"
#include "sim/drive.h"
#include "sim/volumes.h"
#include "tests/support/folders.h"
#include "tests/support/gui_test.h"

namespace zentor {
namespace {

constexpr Guid kFileGuid = "11111111-2222-3333-4444-555555555555"_guid;

// 100 x 60, red on the left and blue on the right, written by the Python Imaging Library.
Bytes MakeImage(const std::string& name, const std::string& options = "") {
  // The suffix of the name chooses the format. The script is passed to the shell in double quotes,
  // so Python strings and options must keep to single ones.
  const std::string path = ScratchPath(name);
  const std::string script =
      "from PIL import Image; i = Image.new('RGB', (100, 60), 'red'); i.paste('blue', (50, 0, 100, 60)); "
      "i.save('" +
      path + "', " + options + ")";
  EXPECT_EQ(std::system(("/usr/bin/python3 -c \"" + script + "\"").c_str()), 0);
  return ReadHostFile(path);
}

class ImageTest : public GuiTest {
 protected:
  ImageTest() {
    view->SetSize(100, 60);
    view->SetShowImage(true);
  }

  // From now on the board's driver answers every request with `file`, and notes the last one.
  static void Serve(Bytes file) {
    // The driver hands out pointers into this buffer, so it is static and must not change while a
    // request is being answered.
    gServed = std::move(file);
    auto* resources = efi::Locate<ImageResourceProtocol>();
    resources->GetImage = [](const Guid*, uint16_t id, const void** data, size_t* size)
                              EFIAPI { return Answer("id " + std::to_string(id), data, size); };
    resources->GetGroupImage =
        [](const Guid*, uint16_t, uint16_t group, uint16_t index, const void** data, size_t* size)
            EFIAPI { return Answer(std::to_string(group) + "/" + std::to_string(index), data, size); };
  }
  static Status Answer(const std::string& request, const void** data, size_t* size) {
    gRequest = request;
    *data = gServed.data();
    *size = gServed.size();
    return EFI_SUCCESS;
  }

  static bool ShowsRedAndBlue() {
    Settle();
    // Leaves some tolerance, since JPEG doesn't keep colours exactly.
    return ColorAt(20, 30) >> 16 > 0xF0 && (ColorAt(20, 30) & 0xFF) < 0x10 && (ColorAt(80, 30) & 0xFF) > 0xF0;
  }

  static inline Bytes gServed;
  static inline std::string gRequest;
  CImageCache& cache = CImageCache::GetInstance();
  // Fetched while the fixture is built, before a test can replace the driver's answers through
  // Serve.
  const SkBitmap* placeholder = cache.Get({.id = ImageId::kPlaceholder});
  CView* view = Root()->CreateChild();
  sim::Drive& drive = sim::AddDrive();
};

TEST_F(ImageTest, EachFormatShowsByIdAndByUrl) {
  uint16_t id = 100;
  for (const std::string name : {"a.png", "a.bmp", "a.jpg"}) {
    const Bytes file = MakeImage(name);
    Serve(file);
    // A new id for each format, because an id that is already cached would show the earlier
    // picture without asking the driver.
    view->SetImageById(kImagePackageGuid, ImageId{++id});
    EXPECT_TRUE(ShowsRedAndBlue()) << name;

    // Clears the view in between; otherwise the URL check could pass on the picture just shown by
    // id.
    view->SetImage({.id = ImageId::kPlaceholder});
    EXPECT_FALSE(ShowsRedAndBlue());
    drive.PutFile(std::u16string(name.begin(), name.end()), file);
    view->SetImageUrl("file://" + name);
    EXPECT_TRUE(ShowsRedAndBlue()) << name;
  }
  sim::ReplaceRawFile(kFileGuid, MakeImage("b.png"));
  EXPECT_EQ(cache.Get({.file = kFileGuid})->width(), 100);
}

TEST_F(ImageTest, TwoRunsOfIdsShareAGroup) {
  Serve(MakeImage("a.png"));
  // 2400 and 2430 lie thirty apart and both lead to group 28, index 15. 2384 and 2445, on either
  // side of the two runs, are asked for by their own ids.
  for (const auto& [id, request] :
       {std::pair(2400, "28/15"), {2430, "28/15"}, {2384, "id 2384"}, {2445, "id 2445"}}) {
    cache.GetByImageId(kImagePackageGuid, static_cast<ImageId>(id));
    EXPECT_EQ(std::exchange(gRequest, ""), request);
  }
  // The loop has emptied the note, so an empty one here means that the driver was not asked again.
  cache.GetByImageId(kFileGuid, ImageId{2384});
  EXPECT_EQ(gRequest, "") << "known by its id, whatever the package";
}

TEST_F(ImageTest, WhatCannotBeDecodedIsThePlaceholderAndIsTriedAgain) {
  ASSERT_TRUE(placeholder);
  std::vector<Bytes> files = {
      MakeImage("p.jpg", "progressive=True"), MakeImage("a.gif"), MakeImage("a.ico"), {}};
  for (const std::string name : {"a.png", "a.bmp", "a.jpg"}) {
    const Bytes whole = MakeImage(name);
    // Cuts each format inside its signature, early in the file and after four fifths of it, so a
    // partly decoded picture must be refused as well.
    for (const size_t size : {size_t{4}, size_t{30}, whole.size() * 4 / 5})
      files.emplace_back(whole.begin(), whole.begin() + size);
  }
  files.push_back(MakeImage("huge.bmp"));
  // A BMP header keeps the width at byte 18 and the height at 22, lowest byte first. 7F in the
  // third byte of each turns 100 x 60 into 8323172 x 8323132.
  files.back()[20] = files.back()[24] = std::byte{0x7F};  // in its width and height

  // The same URL is used throughout. If a failure were remembered, the good file at the end would
  // still give the placeholder.
  EXPECT_EQ(cache.GetByUrl("file://picture"), placeholder);
  EXPECT_EQ(cache.Get({.id = ImageId{7}}), placeholder);
  for (const Bytes& file : files) {
    drive.PutFile(u"picture", file);
    EXPECT_EQ(cache.GetByUrl("file://picture"), placeholder) << "file " << &file - files.data();
  }
  drive.PutFile(u"picture", MakeImage("a.png"));
  const SkBitmap* picture = cache.GetByUrl("file://picture");
  EXPECT_NE(picture, placeholder);
  // A decoded picture, unlike a failure, is kept and no longer needs its drive.
  drive.Unplug();
  EXPECT_EQ(cache.GetByUrl("file://picture"), picture);
}

TEST_F(ImageTest, AKeyHoldsOnePictureOfPixelsAtATime) {
  // The second round reuses the key with other pixels and must not show the first colour again.
  for (const Argb color : {0xFF112233, 0xFF445566}) {
    view->SetImagePixels(std::vector<Argb>(100 * 60, color), kFileGuid);
    Settle();
    EXPECT_EQ(ColorAt(99, 59), color & 0xFFFFFF);
  }
  // 100 pixels don't fill a view of 6000, so nothing is drawn, not even the picture that the key
  // held before.
  view->SetImagePixels(std::vector<Argb>(100, 0xFFFFFFFF), kFileGuid);
  Settle();
  EXPECT_EQ(ColorAt(0, 0), 0u);
}

}  // namespace
}  // namespace zentor
