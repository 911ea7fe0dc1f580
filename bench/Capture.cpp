// How soon the selector shows after the hot key, and what one step of a drag costs.
#include "Bench.h"

#include "capture/PinForm.h"
#include "shell/ScreenshotTool.h"

#include <random>

namespace {

// Being odd, it gives Median a true middle: of 21 sorted times it takes index 10, with ten on
// either side.
constexpr int Runs = 21;

// The result of the search is dereferenced at once, so a form of this name has to be in the list
// when this is called. The first match wins.
TForm& FormNamed(std::string_view name)
{
    return **std::ranges::find(Application().Forms(), name, &TForm::Name);
}

// Takes the point in screen coordinates and converts it, because mouse messages carry client
// coordinates. The message goes straight to the form, so the real pointer takes no part in the
// measurement.
void Mouse(TForm& form, UINT message, TPoint point)
{
    point = form.ScreenToClient(point);
    form.Send(message, MK_LBUTTON, MAKELPARAM(point.X, point.Y));
}

// A window that only copies a bitmap to the screen.
class TBareWindow : public TForm {
public:
    explicit TBareWindow(const TBitmap& picture) : TForm({.StayOnTop = true}), m_picture(picture)
    {
        DoubleBuffered = false;
        SetPixelBounds(GetVirtualScreenRect());
        Show();
        // Sends the pending WM_PAINT at once, so that whoever times this constructor also times
        // the paint.
        UpdateWindow(Handle());
    }

private:
    void Paint(TCanvas& canvas) override { canvas.Draw({}, m_picture); }

    // Held by reference: the bitmap has to outlive the window, which reads it at each paint.
    const TBitmap& m_picture;
};

// Every run times the selector and then its floor, so both medians come from the same stretch of
// time. The floor is the least that could do the job: one copy of the screen and one window that
// paints it.
void MeasureOpening()
{
    TToolContext context;
    TScreenshotTool tool{context};
    std::chrono::steady_clock::time_point painted;
    // Has to run before TakeScreenshot returns, since the loop reads "painted" right after that
    // call. The time is taken after UpdateWindow, when the paint is done, and before Close, whose
    // cost is left out.
    tool.OnSelectorShown = [&] {
        TForm& selector = FormNamed("ScreenSelector");
        UpdateWindow(selector.Handle());
        painted = std::chrono::steady_clock::now();
        selector.Close();
    };
    TBitmap picture{GetVirtualScreenRect().Size()};
    std::vector<double> figures, floors;
    for (int run = 0; run < Runs; ++run) {
        // Handles what the previous run left in the queue, such as the closing of its windows,
        // before the clock starts.
        Application().ProcessMessages();
        const auto pressed = std::chrono::steady_clock::now();
        tool.TakeScreenshot();
        figures.push_back(std::chrono::duration<double, std::milli>{painted - pressed}.count());

        Application().ProcessMessages();
        // Declared outside the timed work, so that destroying the window at the end of the run is
        // not part of the floor.
        std::unique_ptr<TBareWindow> window;
        floors.push_back(Milliseconds([&] {
            CopyScreenRect(GetVirtualScreenRect(), picture);
            window = std::make_unique<TBareWindow>(picture);
        }));
    }
    Report("hot key to painted selector", Median(figures), Median(floors), "ms");
}

// Fills the window's update region with white in a bitmap and counts the pixels that are not zero,
// which relies on a new bitmap starting out zero. Overlapping invalid rectangles count once this
// way. It has to be called before the window paints, because painting empties the region.
int InvalidPixels(TForm& form)
{
    const TRegion invalid;
    GetUpdateRgn(form.Handle(), invalid.Handle(), FALSE);
    TBitmap mask{form.Bounds().Size()};
    FillRgn(mask.Dc(), invalid.Handle(), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return std::ranges::count_if(mask.Pixels(), [](TPixel pixel) { return pixel != 0; });
}

// The button is down already. Beside a repaint of the whole window.
void MeasureDrag(const std::string& name, TForm& form, TPoint pointer)
{
    // Moves the function's own copy of the pointer, so each step goes on from the last. The
    // warm-up and 21 timed runs make 22 steps: from {1400, 800} the pointer reaches {1466, 844}.
    const auto step = [&] {
        pointer = pointer + TPoint{3, 2};
        Mouse(form, WM_MOUSEMOVE, pointer);
    };
    // UpdateWindow inside the timed work makes the paint happen there; otherwise only the
    // invalidation would be timed.
    const auto painting = [&](const TNotifyEvent& change) {
        return MedianMilliseconds(Runs, [&] {
            change();
            UpdateWindow(form.Handle());
        });
    };
    const double whole = painting([&] { form.Invalidate(); });
    Report(name + " step / whole repaint", painting(step), whole, "ms");
    // One more step, this time without UpdateWindow, leaves its update region in place for
    // InvalidPixels to count.
    step();
    Report(name + " step repaints", 100.0 * InvalidPixels(form) / form.Bounds().Area(), "% of the screen");
    Mouse(form, WM_LBUTTONUP, pointer);
}

// The two drags build on each other: the selection that the first leaves behind is the one whose
// corner the second resizes. Each button press is sent here, and its release at the end of
// MeasureDrag.
void MeasureDrags()
{
    TScreenSelector selector{smScreenshot};
    selector.Show();
    Mouse(selector, WM_LBUTTONDOWN, {200, 150});
    MeasureDrag("selecting", selector, {1400, 800});

    ShowPinFromSelector(selector, nullptr, nullptr);
    TForm& overlay = FormNamed("CaptureEditOverlay");
    // The drag starts exactly on the grip, and the same point goes to MeasureDrag, so the first
    // step moves the corner by {3, 2} and not by a jump.
    const TPoint grip = GripPoint(selector.Selection(), TGrip::BottomRight);
    Mouse(overlay, WM_LBUTTONDOWN, grip);
    MeasureDrag("resizing", overlay, grip);
}

// Several pins may have tool windows among the application's forms, so the right one is told by
// its owner, which must be this pin. With no such window nothing happens.
void ChooseTool(const TPinForm& pin, TAnnotationTool tool)
{
    for (TForm* form : Application().Forms()) {
        if (auto* tools = dynamic_cast<TPinToolWindow*>(form);
            tools && GetWindow(tools->Handle(), GW_OWNER) == pin.Handle())
            tools->OnTool(tool);
    }
}

// A plain window, with none of our layers, that paints what is invalid from a picture of its size.
LRESULT CALLBACK PaintFromPicture(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    // MeasureBareRepaints stores this pointer after creating the window and before the first
    // UpdateWindow, so it is set by the time a WM_PAINT arrives.
    const auto& picture = *reinterpret_cast<const TBitmap*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it Windows would go on sending
    // WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    const TRect area = TRect::From(paint.rcPaint);
    BitBlt(dc, area.Left, area.Top, area.Width(), area.Height(), picture.Dc(), area.Left, area.Top, SRCCOPY);
    EndPaint(window, &paint);
    return 0;
}

// What the window system alone takes for these moves: the message sent, the rectangle invalidated and painted.
double MeasureBareRepaints(TSize size, const std::vector<TRect>& repainted)
{
    const WNDCLASSW windowClass{.lpfnWndProc = PaintFromPicture,
                                .hInstance = GetModuleHandleW(nullptr),
                                .lpszClassName = L"Vendrel.BenchPicture"};
    // Runs once for each zoom. From the second time on the class exists already, and the failure
    // to register it again is ignored.
    RegisterClassW(&windowClass);
    const TBitmap picture{size};
    HWND window = CheckWin32(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"",
                                             WS_POPUP | WS_VISIBLE, 0, 0, size.Width, size.Height, nullptr, nullptr,
                                             windowClass.hInstance, nullptr));
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&picture));
    // Gets the first paint of the whole window out of the way, so that the timed paints cover just
    // the given rectangles.
    UpdateWindow(window);
    std::vector<double> figures;
    for (const TRect& rect : repainted) {
        const RECT native = rect;
        figures.push_back(Milliseconds([&] {
            SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.Left, rect.Top));
            InvalidateRect(window, &native, FALSE);
            UpdateWindow(window);
        }));
    }
    // The window goes before the picture that its procedure reads through a raw pointer.
    DestroyWindow(window);
    return Median(figures);
}

// A pen move on a 3840 x 2160 picture zoomed out, and at 100 % for comparison, beside a HALFTONE stretch of the
// rectangle that it repaints.
void MeasurePenOnZoomedOutPicture()
{
    TBitmap picture{3840, 2160};
    std::ranges::generate(picture.Pixels(), std::mt19937{1}); // No run of equal pixels to make the work lighter.
    TPinForm& pin = ShowPinFromBitmap(std::move(picture), {0, 0}, nullptr);
    for (const int percent : {75, 50, 100}) {
        // Kept in a variable because "zooms" refers to items inside it. The captions searched for
        // have to match the menu's own texts.
        const TPopupMenu menu = pin.BuildMenu();
        const auto& zooms = std::ranges::find(menu.Items, "缩放", &TMenuItem::Caption)->Items;
        std::ranges::find(zooms, Format("{}%", percent), &TMenuItem::Caption)->OnClick();
        UpdateWindow(pin.Handle());
        ChooseTool(pin, atPen);
        TPoint pointer{200, 200};
        Mouse(pin, WM_LBUTTONDOWN, pointer);
        // Paints what the press itself changed, which would otherwise be added to the first move's
        // rectangle and time.
        UpdateWindow(pin.Handle());

        TBitmap target{pin.ClientRect().Size()};
        SetStretchBltMode(target.Dc(), HALFTONE);
        // Windows asks for the brush origin to be set again after HALFTONE is chosen, or the
        // brushes may be misaligned.
        SetBrushOrgEx(target.Dc(), 0, 0, nullptr);
        std::vector<double> figures, floors;
        std::vector<TRect> repaints;
        for (int run = 0; run < Runs * 3; ++run) {
            pointer = pointer + TPoint{3, 2};
            RECT repainted{};
            // The handler and the paint are timed apart and added up. The update rectangle has to
            // be read between them, since UpdateWindow empties it, and reading it stays out of the
            // figure.
            figures.push_back(Milliseconds([&] { Mouse(pin, WM_MOUSEMOVE, pointer); }));
            GetUpdateRect(pin.Handle(), &repainted, FALSE);
            figures.back() += Milliseconds([&] { UpdateWindow(pin.Handle()); });

            // The image pixels behind the repainted rectangle.
            const TRect window = repaints.emplace_back(TRect::From(repainted));
            // At 75 %, a left edge of 150 in the window is 200 in the image; the division drops
            // fractions, so 100 becomes 133.
            const TRect image{window.Left * 100 / percent, window.Top * 100 / percent, window.Right * 100 / percent,
                              window.Bottom * 100 / percent};
            floors.push_back(Milliseconds([&] {
                StretchBlt(target.Dc(), window.Left, window.Top, window.Width(), window.Height(), pin.Image().Dc(),
                           image.Left, image.Top, image.Width(), image.Height(), SRCCOPY);
                // GDI may batch calls; the flush makes the stretch finish inside the timed work.
                GdiFlush();
            }));
        }
        // Ends the stroke before the next zoom is chosen.
        Mouse(pin, WM_LBUTTONUP, pointer);
        Report(Format("a pen move at {}% on a 3840 x 2160 picture", percent), Median(figures), Median(floors), "ms");
        Report(Format("  the same repaints in a bare window at {}%", percent),
               MeasureBareRepaints(pin.ClientRect().Size(), repaints), Median(floors), "ms");
    }
    pin.Close();
}

} // namespace

// The application object comes first, because the measures reach their forms through
// Application().
int main()
{
    TApplication application{"bench"};
    MeasureOpening();
    MeasureDrags();
    MeasurePenOnZoomedOutPicture();
}
