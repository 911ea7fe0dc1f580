#include "Measures.h"
#include "TestSupport.h"
#include "gallery/GalleryForm.h"

TEST_CASE("making, painting and destroying every control gives all handles back")
{
    const auto cycle = [] {
        const auto gallery = std::make_unique<TGalleryForm>();
        gallery->ShowNoActivate();
        RedrawWindow(gallery->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    };
    cycle(); // Fills the font and icon caches.
    const int objects = CountGdiObjects(), windows = CountWindows();
    for (int i = 0; i < 20; ++i)
        cycle();
    CHECK(CountGdiObjects() == objects);
    CHECK(CountWindows() == windows);

    const TBitmap oneMore{1, 1}; // The measures can fail.
    const TForm another;
    CHECK(CountGdiObjects() > objects);
    CHECK(CountWindows() > windows);
}
