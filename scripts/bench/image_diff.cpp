// Compares two pictures of the same size: how many pixels differ by more than a tolerance in
// any channel, the largest and the mean difference, and optionally a picture of the difference
// (the difference times `gain` over a dimmed copy of the first picture).
//   image_diff A.png B.png [tolerance] [diff.png] [gain]
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: image_diff A.png B.png [tolerance] [diff.png] [gain]\n");
        return 2;
    }
    int wa, ha, wb, hb, n;
    unsigned char* a = stbi_load(argv[1], &wa, &ha, &n, 3);
    unsigned char* b = stbi_load(argv[2], &wb, &hb, &n, 3);
    if (!a || !b) {
        std::fprintf(stderr, "image_diff: cannot read %s\n", !a ? argv[1] : argv[2]);
        return 2;
    }
    if (wa != wb || ha != hb) {
        std::fprintf(stderr, "image_diff: sizes differ: %dx%d and %dx%d\n", wa, ha, wb, hb);
        return 2;
    }
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 0;
    const int gain = argc > 5 ? std::atoi(argv[5]) : 4;
    const long pixels = long(wa) * ha;
    long over = 0, differ = 0;
    int largest = 0;
    double sum = 0;
    std::vector<unsigned char> picture(std::size_t(pixels) * 3);
    for (long p = 0; p < pixels; ++p) {
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            const int v = std::abs(int(a[p * 3 + c]) - int(b[p * 3 + c]));
            d = std::max(d, v);
            sum += v;
        }
        largest = std::max(largest, d);
        differ += d > 0;
        over += d > tolerance;
        for (int c = 0; c < 3; ++c)
            picture[std::size_t(p * 3 + c)] = d > tolerance ? (unsigned char)std::min(255, d * gain)
                                                            : (unsigned char)(a[p * 3 + c] / 4);
    }
    std::printf("pixels %ld differing %ld (%.3f%%) over %d: %ld (%.3f%%) max %d mean %.4f\n",
                pixels, differ, 100.0 * double(differ) / double(pixels), tolerance, over,
                100.0 * double(over) / double(pixels), largest, sum / double(pixels * 3));
    if (argc > 4 && !stbi_write_png(argv[4], wa, ha, 3, picture.data(), wa * 3)) {
        std::fprintf(stderr, "image_diff: cannot write %s\n", argv[4]);
        return 2;
    }
    stbi_image_free(a);
    stbi_image_free(b);
    return 0;
}
