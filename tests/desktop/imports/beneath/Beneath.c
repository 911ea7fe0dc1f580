// What the screen shows in a rectangle when some windows are left out, composed as the compositing manager composes
// the screen: the top-level windows from the bottom up, each within its bounding shape, per-pixel alpha premultiplied
// and the window's opacity property applied. Windows' own capture leaves out the windows whose display affinity
// excludes them; X has no such notion, so the capture stand-in asks this program for the picture without them.
//
// Beneath PORT: connects to 127.0.0.1:PORT and answers requests until the connection closes. A request is six
// little-endian 32-bit numbers, x, y, width and height of the rectangle on the screen, the count of windows to leave
// out and a reserved 0, followed by the X window of each; the answer is width × height pixels, 4 bytes each in the
// order blue, green, red, 0, row by row from the top.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <arpa/inet.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

enum { RequestWords = 6, MostLeftOut = 256 };

typedef struct {
    int x, y, width, height;
} Box;

static int ReadAll(int socket, void* bytes, size_t count)
{
    for (size_t done = 0; done < count;) {
        const ssize_t got = recv(socket, (char*)bytes + done, count - done, 0);
        if (got <= 0)
            return 0;
        done += (size_t)got;
    }
    return 1;
}

static int WriteAll(int socket, const void* bytes, size_t count)
{
    for (size_t done = 0; done < count;) {
        const ssize_t sent = send(socket, (const char*)bytes + done, count - done, 0);
        if (sent <= 0)
            return 0;
        done += (size_t)sent;
    }
    return 1;
}

static Box Intersect(Box a, Box b)
{
    const int left = a.x > b.x ? a.x : b.x, top = a.y > b.y ? a.y : b.y;
    const int right = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
    const int bottom = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
    const Box box = {left, top, right - left, bottom - top};
    return box.width > 0 && box.height > 0 ? box : (Box){0, 0, 0, 0};
}

// Whether the window or one of its descendants is to be left out.
static int LeavesOut(Display* display, Window window, const uint32_t* leftOut, int count)
{
    for (int i = 0; i < count; ++i) {
        if (leftOut[i] == window)
            return 1;
    }
    Window root, parent, *children = NULL;
    unsigned int childCount = 0;
    int found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &childCount)) {
        for (unsigned int i = 0; i < childCount && !found; ++i)
            found = LeavesOut(display, children[i], leftOut, count);
        if (children)
            XFree(children);
    }
    return found;
}

// The window's opacity property, 0xFFFFFFFF for opaque, as the compositing manager reads it.
static uint32_t Opacity(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    uint32_t opacity = 0xFFFFFFFF;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        opacity = (uint32_t) * (unsigned long*)data;
    if (data)
        XFree(data);
    return opacity;
}

// a × b / 255, rounded as the X server's renderer rounds it.
static uint32_t Multiply(uint32_t a, uint32_t b)
{
    const uint32_t t = a * b + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Lays one part of a window over the picture.
static void Compose(Display* display, Window window, const XWindowAttributes* attributes, Box part, Box area,
                    uint32_t opacity, uint32_t* picture)
{
    XImage* image =
        XGetImage(display, window, part.x - attributes->x - attributes->border_width,
                  part.y - attributes->y - attributes->border_width, part.width, part.height, AllPlanes, ZPixmap);
    if (!image)
        return;
    const uint32_t alphaScale = opacity >> 24;
    for (int row = 0; row < part.height; ++row) {
        uint32_t* target = picture + (size_t)(part.y - area.y + row) * area.width + (part.x - area.x);
        for (int column = 0; column < part.width; ++column) {
            uint32_t pixel = (uint32_t)XGetPixel(image, column, row);
            if (attributes->depth != 32)
                pixel |= 0xFF000000;
            uint32_t source[4], under[4];
            for (int channel = 0; channel < 4; ++channel) {
                source[channel] = pixel >> 8 * channel & 0xFF;
                under[channel] = target[column] >> 8 * channel & 0xFF;
                if (alphaScale != 0xFF)
                    source[channel] = Multiply(source[channel], alphaScale);
            }
            uint32_t result = 0;
            for (int channel = 0; channel < 3; ++channel)
                result |= (source[channel] + Multiply(under[channel], 255 - source[3])) << 8 * channel;
            target[column] = result;
        }
    }
    XDestroyImage(image);
}

static void ComposeWindow(Display* display, Window window, Box area, uint32_t* picture)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.class != InputOutput)
        return;
    const uint32_t opacity = Opacity(display, window);
    if (opacity >> 24 == 0)
        return;
    int count = 0, ordering;
    XRectangle* shape = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i) {
        const Box piece = {attributes.x + attributes.border_width + shape[i].x,
                           attributes.y + attributes.border_width + shape[i].y, shape[i].width, shape[i].height};
        const Box part = Intersect(piece, area);
        if (part.width > 0)
            Compose(display, window, &attributes, part, area, opacity, picture);
    }
    if (shape)
        XFree(shape);
}

static void Answer(Display* display, Box area, const uint32_t* leftOut, int count, uint32_t* picture)
{
    const Window root = DefaultRootWindow(display);
    for (size_t i = 0; i < (size_t)area.width * area.height; ++i)
        picture[i] = 0; // Nothing is under the bottom window on this desktop: the shell covers the screen.
    Window rootReturn, parent, *children = NULL;
    unsigned int childCount = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &childCount)) {
        for (unsigned int i = 0; i < childCount; ++i) { // From the bottom up.
            if (!LeavesOut(display, children[i], leftOut, count))
                ComposeWindow(display, children[i], area, picture);
        }
        if (children)
            XFree(children);
    }
}

// A window may go at any moment; what it showed is then left out.
static int IgnoreError(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: Beneath PORT\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "Beneath: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons((uint16_t)atoi(argv[1]))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connection < 0 || connect(connection, (struct sockaddr*)&address, sizeof address) != 0) {
        perror("Beneath");
        return 1;
    }
    for (;;) {
        int32_t request[RequestWords];
        uint32_t leftOut[MostLeftOut];
        if (!ReadAll(connection, request, sizeof request))
            break;
        const Box area = {request[0], request[1], request[2], request[3]};
        const int count = request[4];
        if (area.width <= 0 || area.height <= 0 || area.width > 16384 || area.height > 16384 || count < 0 ||
            count > MostLeftOut || !ReadAll(connection, leftOut, sizeof leftOut[0] * (size_t)count))
            break;
        uint32_t* picture = malloc(sizeof *picture * (size_t)area.width * area.height);
        if (!picture)
            break;
        Answer(display, area, leftOut, count, picture);
        const int sent = WriteAll(connection, picture, sizeof *picture * (size_t)area.width * area.height);
        free(picture);
        if (!sent)
            break;
    }
    XCloseDisplay(display);
    return 0;
}
