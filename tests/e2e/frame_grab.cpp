// Watches a rectangle of the screen for black frames: grabs it every INTERVAL milliseconds for
// DURATION milliseconds and, for each grab, prints its time and the area of the largest
// rectangle of pure black rows found in it (the rows' longest black run, summed over rows where
// that run is at least MINRUN pixels wide). A window mapped before its first paint shows
// as such a rectangle; the game's own pictures have no wide pure-black runs. Grabs whose black
// area passes 0 are written as PPM pictures into FOLDER, with every EVERY-th grab as well.
// Usage: frame_grab X Y W H INTERVAL DURATION MINRUN EVERY FOLDER; uses the display of $DISPLAY.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void WritePpm(const std::string& Path, XImage* Image) {
    FILE* f = std::fopen(Path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", Image->width, Image->height);
    for (int y = 0; y < Image->height; ++y)
        for (int x = 0; x < Image->width; ++x) {
            const unsigned long p = XGetPixel(Image, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>((p >> 16) & 0xFF),
                                          static_cast<unsigned char>((p >> 8) & 0xFF),
                                          static_cast<unsigned char>(p & 0xFF)};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
}

long BlackArea(XImage* Image, int MinRun) {
    long area = 0;
    for (int y = 0; y < Image->height; ++y) {
        int run = 0, best = 0;
        for (int x = 0; x < Image->width; ++x) {
            run = (XGetPixel(Image, x, y) & 0xFFFFFF) == 0 ? run + 1 : 0;
            if (run > best) best = run;
        }
        if (best >= MinRun) area += best;
    }
    return area;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 10) {
        std::fprintf(stderr, "usage: frame_grab X Y W H INTERVAL DURATION MINRUN EVERY FOLDER\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const unsigned w = unsigned(std::atoi(argv[3])), h = unsigned(std::atoi(argv[4]));
    const int interval = std::atoi(argv[5]), duration = std::atoi(argv[6]);
    const int minRun = std::atoi(argv[7]), every = std::max(1, std::atoi(argv[8]));
    const std::string folder = argv[9];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "frame_grab: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    for (int n = 0;; ++n) {
        const auto now = std::chrono::steady_clock::now();
        const long ms =
            long(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
        if (ms > duration) break;
        XImage* image = XGetImage(display, root, x, y, w, h, AllPlanes, ZPixmap);
        if (!image) {
            std::fprintf(stderr, "frame_grab: the grab failed\n");
            return 1;
        }
        const long black = BlackArea(image, minRun);
        std::printf("%d %ld %ld\n", n, ms, black);
        std::fflush(stdout);
        if (black > 0 || n % every == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame_%04d.ppm", n);
            WritePpm(folder + name, image);
        }
        XDestroyImage(image);
        next += std::chrono::milliseconds(interval);
        std::this_thread::sleep_until(next);
    }
    XCloseDisplay(display);
    return 0;
}
