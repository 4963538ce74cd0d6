/*
 * The information window's timer step. Each tick puts one of five listed addresses, picked at
 * random, into Label1, and raises Label2's number by 99.
 */
#include "form2.h"

#include "arith.h"
#include "convert.h"
#include "random.h"
#include "variant.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace tk;

QString address(int number)
{
    // `number` counts from 1 while kAddresses counts from 0, so 1 gives the first entry and only 1
    // to 5 are in range.
    const std::string_view a = Form2::kAddresses[std::size_t(number - 1)];
    return QString::fromLatin1(a.data(), qsizetype(a.size()));
}

}  // namespace

Form2::Form2()
{
    Timer1.onTimer([this] { Timer1_Timer(); });
}

// The information refresh. No trap: a failure goes to the default handling.
void Form2::Timer1_Timer()
{
    using Integer = std::int16_t;
    Variant roll;
    // The generator is reseeded from the clock on every tick, before it is read.
    randomGenerator().reseedFromClock();
    // The roll is floor(next × 6 + 1). A roll outside 1 to 5 matches none of the branches below
    // and leaves Label1 as it was.
    roll = float(std::floor(add(mul(double(randomGenerator().next()), 6.0), 1.0)));
    // clang-format off
    if (roll == Integer(1)) Label1->setCaption(address(1));
    else if (roll == Integer(2)) Label1->setCaption(address(2));
    else if (roll == Integer(3)) Label1->setCaption(address(3));
    else if (roll == Integer(4)) Label1->setCaption(address(4));
    else if (roll == Integer(5)) Label1->setCaption(address(5));
    // clang-format on
    Label2->setCaption(text(add(val(Label2->caption()), 99.0)));
}
