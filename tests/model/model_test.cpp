// Model-based random test: random sequences of what a user and the event loop
// can do, each step applied to the real program and to the reference model of
// model.h, and what the user can observe compared after every step.
//
// Environment:
//   QUILL_MODEL_BASE_SEED=N|random  another run (default: a fixed seed, so CI
//                                    is reproducible); "random" takes the clock
//   QUILL_MODEL_SEQUENCES=N          sequences over all shards (default 6000)
//   QUILL_MODEL_MAX_STEPS=N          longest sequence (default 300)
//   QUILL_MODEL_SEED=S[+fresh]       lets the replay case run the one sequence
//                                    of seed S, as a failure prints it, with
//                                    every step shown; the shards run as ever
// Numbers may be decimal or 0x-hex.

#include "model.h"

#include "controls.h"
#include "failure.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "helpers.h"
#include "random.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test::largestSingleBelow;
using test::runPostedEvents;

constexpr std::uint64_t kDefaultBaseSeed = 0x51A11C0DE5EED001ull;
constexpr int kShards = 4;
constexpr int kDefaultSequences = 6000;
constexpr int kDefaultMaxSteps = 300;
constexpr int kFailuresToCollect = 5;

// --- small helpers

std::optional<std::string> env(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    return std::string(v);
}

std::uint64_t parseNumber(const std::string& s, const char* name)
{
    char* end = nullptr;
    const std::uint64_t v = std::strtoull(s.c_str(), &end, 0);
    if (end == s.c_str())
        ADD_FAILURE() << name << "=" << s << " is not a number";
    return v;
}

std::uint64_t envNumber(const char* name, std::uint64_t fallback)
{
    const auto v = env(name);
    return v ? parseNumber(*v, name) : fallback;
}

std::string hex(std::uint64_t v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%016" PRIx64, v);
    return buf;
}

std::uint64_t mix(std::uint64_t z) { return tk::mixBits(z + 0x9E3779B97F4A7C15ull); }

// The sequence's own generator: everything a sequence does follows from its
// seed alone.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15ull;
        return mix(state_);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

// The smallest single at or above num/den: with largestSingleBelow, the
// edges of the roll's ranges.
float smallestSingleFrom(int num, int den) { return std::nextafter(largestSingleBelow(num, den), 1.0f); }

float drawU(Rng& rng)
{
    static const std::array<float, 14> edges = [] {
        std::array<float, 14> e{};
        std::size_t i = 0;
        e[i++] = 0.0f;
        e[i++] = 0.5f;
        e[i++] = std::nextafter(1.0f, 0.0f);
        e[i++] = 0x1p-24f;
        for (int k = 1; k <= 5; ++k) {
            e[i++] = largestSingleBelow(k, 6);
            e[i++] = smallestSingleFrom(k, 6);
        }
        return e;
    }();
    if (rng.chance(15))
        return edges[std::size_t(rng.below(int(edges.size())))];
    return float(rng.next() >> 40) * 0x1p-24f;  // as the platform's generator gives them
}

// Gives the refresh the draw that the sequence chose, and watches that each
// draw comes right after a reseed.
class ScriptedRandom : public tk::Random {
public:
    std::deque<float> draws;
    long reseeds = 0, nexts = 0, drawsWithoutReseed = 0, drawsMissing = 0;

    void reseedFromClock() override
    {
        ++reseeds;
        reseeded_ = true;
    }
    void restart()
    {
        draws.clear();
        reseeds = nexts = drawsWithoutReseed = drawsMissing = 0;
        reseeded_ = false;
    }
    float next() override
    {
        ++nexts;
        if (!reseeded_)
            ++drawsWithoutReseed;
        reseeded_ = false;
        if (draws.empty()) {
            ++drawsMissing;
            return 0.0f;
        }
        const float u = draws.front();
        draws.pop_front();
        return u;
    }

private:
    bool reseeded_ = false;
};

// --- the events

enum class Ev { PressScan, ScanTick, RefreshTick, CloseForm1, CloseForm2, CloseForm3, EventLoop, kCount };
constexpr int kEvents = int(Ev::kCount);
const char* const kEventNames[kEvents] = {"press SCAN",
                                          "scan tick",
                                          "refresh tick",
                                          "close Form1",
                                          "close Form2",
                                          "close Form3",
                                          "event loop runs posted events"};

bool enabled(const model::State& s, Ev e)
{
    switch (e) {
    case Ev::PressScan: return model::canPressScan(s);
    case Ev::ScanTick: return model::canScanTick(s);
    case Ev::RefreshTick: return model::canRefreshTick(s);
    case Ev::CloseForm1: return model::canCloseForm1(s);
    case Ev::CloseForm2: return model::canCloseForm2(s);
    case Ev::CloseForm3: return model::canCloseForm3(s);
    case Ev::EventLoop: return true;
    case Ev::kCount: break;
    }
    return false;
}

QString addressText(int number)
{
    if (number == 0)
        return QStringLiteral("SEX");
    const auto a = Form2::kAddresses[std::size_t(number - 1)];
    return QString::fromLatin1(a.data(), qsizetype(a.size()));
}

// --- the program as the user sees it

class Program {
public:
    Program()
    {
        tk::setRandomGenerator(&random);
        tk::setFailureReporter([this](const tk::Failure& f) { unhandled.push_back(f.what()); });
    }
    ~Program()
    {
        reset();
        tk::setRandomGenerator(nullptr);
        tk::setFailureReporter(nullptr);
    }

    // The start-up: Form1 created, loaded and shown.
    void start()
    {
        form1 = std::make_unique<Form1>();
        form1->show();
    }

    // Back to a program with no window: a fresh Form1 comes with start(); the
    // side windows' instances stay in their slots, unloaded.
    void reset()
    {
        form1.reset();
        if (!tk::InstanceSlot<Form2>::isEmpty())
            Form2::instance().unload();
        if (!tk::InstanceSlot<Form3>::isEmpty())
            Form3::instance().unload();
        runPostedEvents();
        random.draws.clear();
    }

    void apply(Ev e, float u)
    {
        switch (e) {
        case Ev::PressScan: form1->Command1->button()->click(); break;
        case Ev::ScanTick: lastTickRan = form1->Timer1->tick(); break;
        case Ev::RefreshTick:
            random.draws.push_back(u);
            lastTickRan = Form2::instance().Timer1->tick();
            break;
        case Ev::CloseForm1: form1->window()->close(); break;
        case Ev::CloseForm2: Form2::instance().window()->close(); break;
        case Ev::CloseForm3: Form3::instance().window()->close(); break;
        case Ev::EventLoop: runPostedEvents(); break;
        case Ev::kCount: break;
        }
    }

    // Everything observable that differs from the model, or "" when none.
    // Reads only what is loaded: a read of a closed window would load it.
    std::string differences(const model::State& m) const
    {
        std::ostringstream out;
        auto check = [&](const char* what, const auto& got, const auto& want) {
            if (!(got == want))
                out << "\n    " << what << ": program " << show(got) << ", model " << show(want);
        };

        check("Form1 loaded", form1->isLoaded(), m.form1Loaded);
        check("Form1 visible", form1->isVisible(), m.form1Loaded);
        if (form1->isLoaded() && m.form1Loaded) {
            check("strip height read back (twips)", form1->porr->height(), float(m.stripTwips()));
            check("scan timer on", form1->Timer1->enabled(), m.scanTimer);
            check("scan timer running in the event loop", platformTimerActive(*form1), m.scanTimer);
        }

        check("Form2 instance created", !tk::InstanceSlot<Form2>::isEmpty(), m.form2Created);
        if (!tk::InstanceSlot<Form2>::isEmpty() && m.form2Created) {
            const Form2& f2 = Form2::instance();
            check("Form2 loaded", f2.isLoaded(), m.form2.loaded);
            check("Form2 visible", f2.isVisible(), m.form2.visible);
            if (f2.isLoaded() && m.form2.loaded) {
                check("refresh timer on", f2.Timer1->enabled(), m.refreshTimer);
                check("refresh timer running in the event loop", platformTimerActive(f2), m.refreshTimer);
                check("Label1", f2.Label1->caption(), addressText(m.label1));
                check("Label2", f2.Label2->caption(), QString::fromStdString(std::to_string(m.counter)));
            }
        }

        check("Form3 instance created", !tk::InstanceSlot<Form3>::isEmpty(), m.form3Created);
        if (!tk::InstanceSlot<Form3>::isEmpty() && m.form3Created) {
            const Form3& f3 = Form3::instance();
            check("Form3 loaded", f3.isLoaded(), m.form3.loaded);
            check("Form3 visible", f3.isVisible(), m.form3.visible);
            if (f3.isLoaded() && m.form3.loaded) {
                check("bar value", tk::lateGet(*f3.ProgressBar1, "Value").toSingle(), float(m.bar));
                check("Frame1 caption", f3.Frame1->caption(), QString::fromStdString(m.frameCaption));
            }
        }

        // No handler's failure may reach the default handling, and only the
        // refresh draws, one draw after one reseed per refresh tick.
        check("failures left to the default handling", unhandled.size(), std::size_t(0));
        check("dispatcher busy or halted", tk::dispatchBusy(), false);
        check("reseeds", random.reseeds, expectedDraws);
        check("draws", random.nexts, expectedDraws);
        check("draws without a reseed before them", random.drawsWithoutReseed, 0L);
        check("draws the refresh asked for and did not get", random.drawsMissing, 0L);
        return out.str();
    }

    ScriptedRandom random;
    long expectedDraws = 0;
    std::vector<std::string> unhandled;
    std::unique_ptr<Form1> form1;
    bool lastTickRan = false;

private:
    static std::string show(bool b) { return b ? "true" : "false"; }
    static std::string show(const QString& s) { return "\"" + s.toStdString() + "\""; }
    static std::string show(float f)
    {
        std::ostringstream o;
        o << f;
        return o.str();
    }
    template <class T>
    static std::string show(const T& v)
    {
        return std::to_string(v);
    }

    // The window's own timer as the event loop sees it: the one QTimer the
    // window owns directly.
    static bool platformTimerActive(const tk::Form& form)
    {
        const auto timers = form.window()->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        return timers.size() == 1 && timers.front()->isActive();
    }
};

// --- coverage: what the random sequences reached

struct Coverage {
    long sequences = 0, steps = 0;
    std::array<long, kEvents> events{};
    long stops = 0, pressesAfterFinish = 0, pressesDuringRun = 0, growRefused = 0, barRefused = 0;
    long form2ReloadedByStop = 0, form2ReloadedByPress = 0, form3ReloadedByTick = 0, form3ReloadedByPress = 0;
    long form1ClosedMidRun = 0, refreshAfterForm1Closed = 0, rollSix = 0, stripPastPicture = 0;
    long nearCapStarts = 0, freshProcessSequences = 0;

    void print(std::FILE* f) const
    {
        std::fprintf(f, "  sequences %ld, steps %ld\n", sequences, steps);
        for (int i = 0; i < kEvents; ++i)
            std::fprintf(f, "    %-32s %ld\n", kEventNames[i], events[std::size_t(i)]);
        const std::pair<const char*, long> rows[] = {
            {"stops (strip passed 8260)", stops},
            {"presses after a finished scan", pressesAfterFinish},
            {"presses during a run", pressesDuringRun},
            {"grows refused at the cap", growRefused},
            {"bar writes refused (above 100)", barRefused},
            {"Form2 loaded again by the stop", form2ReloadedByStop},
            {"Form2 loaded again by a press", form2ReloadedByPress},
            {"Form3 loaded again by a tick", form3ReloadedByTick},
            {"Form3 loaded again by a press", form3ReloadedByPress},
            {"Form1 closed during a run", form1ClosedMidRun},
            {"refresh ticks after Form1 closed", refreshAfterForm1Closed},
            {"rolls of 6", rollSix},
            {"steps with the strip past 552 px", stripPastPicture},
            {"sequences started near the cap", nearCapStarts},
            {"sequences with empty slots", freshProcessSequences},
        };
        for (const auto& [name, n] : rows)
            std::fprintf(f, "    %-32s %ld\n", name, n);
    }

    // Each kind of happening that matters at the edges was reached.
    void expectReachedAll() const
    {
        for (int i = 0; i < kEvents; ++i)
            EXPECT_GT(events[std::size_t(i)], 0) << kEventNames[i];
        EXPECT_GT(stops, 0);
        EXPECT_GT(pressesAfterFinish, 0);
        EXPECT_GT(pressesDuringRun, 0);
        EXPECT_GT(growRefused, 0);
        EXPECT_GT(barRefused, 0);
        EXPECT_GT(form2ReloadedByStop, 0);
        EXPECT_GT(form2ReloadedByPress, 0);
        EXPECT_GT(form3ReloadedByTick, 0);
        EXPECT_GT(form3ReloadedByPress, 0);
        EXPECT_GT(form1ClosedMidRun, 0);
        EXPECT_GT(refreshAfterForm1Closed, 0);
        EXPECT_GT(rollSix, 0);
        EXPECT_GT(stripPastPicture, 0);
    }
};

// --- one sequence

struct Outcome {
    bool ok = true;
    std::string report;
};

// How often each event is chosen among those that can happen; each sequence
// draws its own mix, so some close windows often and some hardly ever.
std::array<int, kEvents> drawWeights(Rng& rng)
{
    std::array<int, kEvents> w{};
    w[std::size_t(Ev::PressScan)] = rng.between(1, 10);
    w[std::size_t(Ev::ScanTick)] = rng.between(20, 80);
    w[std::size_t(Ev::RefreshTick)] = rng.between(5, 40);
    w[std::size_t(Ev::CloseForm1)] = rng.chance(50) ? 0 : rng.between(0, 2);
    w[std::size_t(Ev::CloseForm2)] = rng.between(0, 6);
    w[std::size_t(Ev::CloseForm3)] = rng.between(0, 6);
    w[std::size_t(Ev::EventLoop)] = rng.between(0, 3);
    return w;
}

// Nothing when no user action and no tick can happen any more: the event loop
// alone changes nothing, and the process may end.
std::optional<Ev> chooseEvent(Rng& rng, const model::State& s, const std::array<int, kEvents>& w)
{
    bool any = false;
    for (int i = 0; i < kEvents; ++i)
        any = any || (Ev(i) != Ev::EventLoop && enabled(s, Ev(i)));
    if (!any)
        return std::nullopt;
    int total = 0;
    for (int i = 0; i < kEvents; ++i)
        if (enabled(s, Ev(i)))
            total += w[std::size_t(i)];
    if (total == 0)  // every weight that could apply is 0: the first that can happen
        for (int i = 0; i < kEvents; ++i)
            if (Ev(i) != Ev::EventLoop && enabled(s, Ev(i)))
                return Ev(i);
    int pick = rng.below(total);
    for (int i = 0; i < kEvents; ++i) {
        if (!enabled(s, Ev(i)))
            continue;
        pick -= w[std::size_t(i)];
        if (pick < 0)
            return Ev(i);
    }
    return std::nullopt;
}

std::string describe(Ev e, float u)
{
    std::string d = kEventNames[int(e)];
    if (e == Ev::RefreshTick) {
        char buf[48];
        std::snprintf(buf, sizeof buf, " (u = %a)", double(u));
        d += buf;
    }
    return d;
}

// Runs the sequence of `seed` on the program and the model; `carried` holds
// the process-wide part of the model (the instance slots) from one sequence
// to the next.
Outcome runSequence(Program& program, model::State& carried, std::uint64_t seed, int maxSteps, bool trace,
                    Coverage& cov)
{
    Rng rng(seed);
    const bool freshSlots = tk::InstanceSlot<Form2>::isEmpty() && tk::InstanceSlot<Form3>::isEmpty();
    model::State m;
    m.form2Created = carried.form2Created;
    m.form3Created = carried.form3Created;
    ++cov.sequences;
    cov.freshProcessSequences += freshSlots;

    program.start();
    program.random.restart();
    program.expectedDraws = 0;

    std::vector<std::string> log;
    auto fail = [&](const std::string& what) {
        std::ostringstream r;
        r << "Model and program disagree " << what << "\n  sequence seed " << hex(seed)
          << (freshSlots ? " (started with empty instance slots)" : "") << "\n  replay: QUILL_MODEL_SEED=" << hex(seed)
          << (freshSlots ? "+fresh" : "")
          << (maxSteps != kDefaultMaxSteps ? " QUILL_MODEL_MAX_STEPS=" + std::to_string(maxSteps) : std::string())
          << " ./tests/model/model_test --gtest_filter='*Replay*'  (in the build folder)"
          << "\n  events (" << log.size() << "):";
        const std::size_t from = log.size() > 60 ? log.size() - 60 : 0;
        if (from > 0)
            r << "\n    ... " << from << " earlier";
        for (std::size_t i = from; i < log.size(); ++i)
            r << "\n    " << i + 1 << ". " << log[i];
        return Outcome{false, r.str()};
    };

    // A fast-forward now and then: the strip as some thousands of earlier
    // presses after finished scans leave it, a few steps short of the
    // toolkit's cap (any 16 + 5k pixels is a height that presses reach).
    if (rng.chance(10)) {
        const int kMax = (model::kMaxPixels - model::kStartPixels) / model::kGrowthPixels;
        const int k = kMax - rng.below(25);
        m.stripPixels = model::kStartPixels + model::kGrowthPixels * k;
        program.form1->porr->setHeight(float(m.stripTwips()));
        log.push_back("(start) strip set to " + std::to_string(m.stripPixels) + " px");
        ++cov.nearCapStarts;
    }

    if (const std::string d = program.differences(m); !d.empty()) {
        carried = m;
        return fail("at the start:" + d);
    }

    const auto weights = drawWeights(rng);
    const int steps = rng.between(1, maxSteps);
    for (int step = 0; step < steps; ++step) {
        const auto e = chooseEvent(rng, m, weights);
        if (!e) {
            log.push_back("(nothing more can happen)");
            break;
        }
        const float u = *e == Ev::RefreshTick ? drawU(rng) : 0.0f;
        log.push_back(describe(*e, u));
        ++cov.steps;
        ++cov.events[std::size_t(*e)];

        const bool finished = m.form1Loaded && !m.scanTimer && m.stripTwips() > model::kStopTwips;
        model::Effect fx;
        switch (*e) {
        case Ev::PressScan:
            cov.pressesAfterFinish += finished;
            cov.pressesDuringRun += m.scanTimer;
            fx = model::pressScan(m);
            cov.form2ReloadedByPress += fx.reloaded2;
            cov.form3ReloadedByPress += fx.reloaded3;
            break;
        case Ev::ScanTick:
            fx = model::scanTick(m);
            cov.stops += fx.stopped;
            cov.growRefused += fx.growRefused;
            cov.barRefused += fx.barRefused;
            cov.form2ReloadedByStop += fx.reloaded2;
            cov.form3ReloadedByTick += fx.reloaded3;
            break;
        case Ev::RefreshTick:
            fx = model::refreshTick(m, u);
            ++program.expectedDraws;
            cov.rollSix += fx.roll == 6;
            cov.refreshAfterForm1Closed += !m.form1Loaded;
            break;
        case Ev::CloseForm1:
            cov.form1ClosedMidRun += m.scanTimer;
            fx = model::closeForm1(m);
            break;
        case Ev::CloseForm2: fx = model::closeForm2(m); break;
        case Ev::CloseForm3: fx = model::closeForm3(m); break;
        case Ev::EventLoop:
        case Ev::kCount: break;
        }
        cov.stripPastPicture += m.stripPixels > 552;

        program.apply(*e, u);

        std::string d = program.differences(m);
        if ((*e == Ev::ScanTick || *e == Ev::RefreshTick) && !program.lastTickRan)
            d += "\n    the timer did not run its handler: it was off";
        if (trace) {
            std::printf("%4d. %-44s strip %5d px, scan %s, F2 %s%s t%s \"%s\" %lld, F3 %s%s %d \"%s\"\n", step + 1,
                        log.back().c_str(), m.stripPixels, m.scanTimer ? "on " : "off", m.form2.loaded ? "L" : "-",
                        m.form2.visible ? "V" : "-", m.refreshTimer ? "on" : "off",
                        addressText(m.label1).toStdString().c_str(), static_cast<long long>(m.counter),
                        m.form3.loaded ? "L" : "-", m.form3.visible ? "V" : "-", m.bar, m.frameCaption.c_str());
        }
        if (!d.empty()) {
            carried = m;
            return fail("after step " + std::to_string(step + 1) + ", " + log.back() + ":" + d);
        }
    }
    carried = m;
    return {};
}

// --- the runs

struct RunSettings {
    std::uint64_t base = kDefaultBaseSeed;
    int sequences = kDefaultSequences;
    int maxSteps = kDefaultMaxSteps;
    bool isDefault = true;
};

RunSettings settings()
{
    RunSettings s;
    if (const auto b = env("QUILL_MODEL_BASE_SEED")) {
        s.base = *b == "random" ? mix(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()))
                                : parseNumber(*b, "QUILL_MODEL_BASE_SEED");
        s.isDefault = false;
    }
    s.sequences = int(envNumber("QUILL_MODEL_SEQUENCES", kDefaultSequences));
    s.maxSteps = int(envNumber("QUILL_MODEL_MAX_STEPS", kDefaultMaxSteps));
    if (s.sequences != kDefaultSequences || s.maxSteps != kDefaultMaxSteps)
        s.isDefault = false;
    if (s.maxSteps < 1)
        s.maxSteps = 1;
    return s;
}

std::uint64_t sequenceSeed(std::uint64_t base, int index) { return mix(base ^ mix(std::uint64_t(index))); }

class ModelTest : public ::testing::TestWithParam<int> {};

TEST_P(ModelTest, RandomSequencesMatchTheModel)
{
    const RunSettings s = settings();
    const int shard = GetParam();
    std::printf("model test shard %d of %d: base seed %s (QUILL_MODEL_BASE_SEED), %d sequences over all shards, "
                "up to %d steps each\n",
                shard, kShards, hex(s.base).c_str(), s.sequences, s.maxSteps);

    const auto started = std::chrono::steady_clock::now();
    Program program;
    // The slots as this process has them: an earlier test in it may have
    // filled them, and they are never emptied.
    model::State carried;
    carried.form2Created = !tk::InstanceSlot<Form2>::isEmpty();
    carried.form3Created = !tk::InstanceSlot<Form3>::isEmpty();
    Coverage cov;
    int failures = 0;
    for (int i = shard; i < s.sequences && failures < kFailuresToCollect; i += kShards) {
        const Outcome o = runSequence(program, carried, sequenceSeed(s.base, i), s.maxSteps, false, cov);
        program.reset();
        carried.form2Created = !tk::InstanceSlot<Form2>::isEmpty();
        carried.form3Created = !tk::InstanceSlot<Form3>::isEmpty();
        EXPECT_TRUE(QApplication::allWidgets().isEmpty())
            << QApplication::allWidgets().size() << " widgets outlive sequence " << i << " (seed "
            << hex(sequenceSeed(s.base, i)) << ")";
        if (!o.ok) {
            ADD_FAILURE() << o.report;
            ++failures;
            // A failure that reached the default handling halts every handler
            // of this process for good: nothing after it would mean anything.
            if (!program.unhandled.empty())
                break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("  %.2f s\n", seconds);
    cov.print(stdout);
    if (s.isDefault && failures == 0)
        cov.expectReachedAll();
}

INSTANTIATE_TEST_SUITE_P(Shards, ModelTest, ::testing::Range(0, kShards));

// QUILL_MODEL_SEED=S replays sequence S step by step; S+fresh starts it with
// empty instance slots, as the first sequence of a process had them.
TEST(ModelReplay, Replay)
{
    const auto seedText = env("QUILL_MODEL_SEED");
    if (!seedText)
        GTEST_SKIP() << "replays one sequence when QUILL_MODEL_SEED is set to the seed that a failure prints "
                        "(add +fresh where it says so): QUILL_MODEL_SEED=0x... "
                        "./tests/model/model_test --gtest_filter='*Replay*' in the build folder";
    std::string text = *seedText;
    bool fresh = false;
    if (const auto plus = text.find("+fresh"); plus != std::string::npos) {
        fresh = true;
        text.erase(plus);
    }
    const std::uint64_t seed = parseNumber(text, "QUILL_MODEL_SEED");
    const RunSettings s = settings();

    Program program;
    model::State carried;
    if (!fresh) {
        // Created, not loaded, as every sequence after a process's first finds them.
        Form2::instance();
        Form3::instance();
        carried.form2Created = carried.form3Created = true;
    }
    ASSERT_EQ(tk::InstanceSlot<Form2>::isEmpty(), fresh);
    Coverage cov;
    std::printf("replaying sequence %s%s, up to %d steps\n", hex(seed).c_str(), fresh ? " with empty slots" : "",
                s.maxSteps);
    const Outcome o = runSequence(program, carried, seed, s.maxSteps, true, cov);
    EXPECT_TRUE(o.ok) << o.report;
}

}  // namespace
