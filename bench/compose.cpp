// How long the program spends composing its two seat plans. Start-up composes
// each once into a new image, so that is what is timed: both plans into fresh
// images, many times over, and the median taken. The very first pair (cold
// caches, first touch of the pages) and a pair drawn into reused buffers are
// printed beside it to show how much of the figure is the allocation.
//
// Prints "key value" lines for the benchmark driver; run alone it reads fine.

#include "pictures.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Keeps the compiler from dropping a picture that is never looked at.
volatile unsigned gSink;

void use(const QImage& image) { gSink = gSink + image.pixel(439, 551); }

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 301;

    auto start = Clock::now();
    {
        QImage darkRed, green;
        assets::composeSeatPlan(assets::SeatPlan::DarkRed, darkRed);
        assets::composeSeatPlan(assets::SeatPlan::Green, green);
        use(darkRed);
        use(green);
    }
    const double cold = microseconds(Clock::now() - start);

    std::vector<double> fresh, reused;
    QImage darkRed, green;
    for (int i = 0; i < runs; ++i) {
        start = Clock::now();
        {
            QImage a, b;
            assets::composeSeatPlan(assets::SeatPlan::DarkRed, a);
            assets::composeSeatPlan(assets::SeatPlan::Green, b);
            use(a);
            use(b);
        }
        fresh.push_back(microseconds(Clock::now() - start));

        start = Clock::now();
        assets::composeSeatPlan(assets::SeatPlan::DarkRed, darkRed);
        assets::composeSeatPlan(assets::SeatPlan::Green, green);
        use(darkRed);
        use(green);
        reused.push_back(microseconds(Clock::now() - start));
    }

    std::printf("runs %d\n", runs);
    std::printf("cold_us %.1f\n", cold);
    std::printf("median_us %.1f\n", median(fresh));
    std::printf("min_us %.1f\n", *std::min_element(fresh.begin(), fresh.end()));
    std::printf("reused_median_us %.1f\n", median(reused));
    return 0;
}
