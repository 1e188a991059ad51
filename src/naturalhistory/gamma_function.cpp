/*
 * Evaluates the Gamma function from a table of its values on [1, 2]. An argument outside that
 * interval is brought into it by the recurrence Gamma(x + 1) = x Gamma(x), and gamma_table_index
 * then picks one entry. Intermediate products above 2 are rounded to six-byte reals at each step,
 * so the order of the operations affects the last digits.
 */
#include "naturalhistory/gamma_function.h"

#include <cmath>
#include <stdexcept>

namespace naturalhistory {

using formats::to_real6;

GammaTable make_gamma_table() {
    GammaTable table = {
        1.00000L, 0.99432L, 0.98884L, 0.98354L, 0.97843L, 0.97350L, 0.96874L, 0.96415L, 0.95972L,
        0.95545L, 0.95135L, 0.94739L, 0.94359L, 0.93993L, 0.93641L, 0.93304L, 0.92980L, 0.92669L,
        0.92372L, 0.92088L, 0.91816L, 0.91557L, 0.91310L, 0.91075L, 0.90852L, 0.90640L, 0.90439L,
        0.90250L, 0.90071L, 0.89904L, 0.89747L, 0.89600L, 0.89464L, 0.89337L, 0.89221L, 0.89115L,
        0.89018L, 0.88931L, 0.88853L, 0.88785L, 0.88726L, 0.88676L, 0.88635L, 0.88603L, 0.88580L,
        0.88566L, 0.88560L, 0.88563L, 0.88574L, 0.88594L, 0.88622L, 0.88659L, 0.88703L, 0.88756L,
        0.88817L, 0.88886L, 0.88963L, 0.89048L, 0.89141L, 0.89242L, 0.89351L, 0.89468L, 0.89592L,
        0.89724L, 0.89864L, 0.90011L, 0.90166L, 0.90329L, 0.90500L, 0.90678L, 0.90863L, 0.91057L,
        0.91258L, 0.91466L, 0.91682L, 0.91906L, 0.92137L, 0.92376L, 0.92622L, 0.92876L, 0.93138L,
        0.93407L, 0.93684L, 0.93969L, 0.94261L, 0.94561L, 0.94868L, 0.95184L, 0.95507L, 0.95837L,
        0.96176L, 0.96523L, 0.96877L, 0.97239L, 0.97609L, 0.97988L, 0.98374L, 0.98768L, 0.99170L,
        0.99581L, 1.00000L,
    };
    // The literals are long doubles; this rounds them to the precision of a six-byte real.
    for (Real6& entry : table) {
        entry = to_real6(entry);
    }
    return table;
}

int gamma_table_index(long double u) {
    long double whole = std::trunc(u);
    int k = static_cast<int>(whole);
    // With u = 99.95 this gives 100, the last entry, so u must not exceed 100.
    if (u - whole > 0.9L) {
        ++k;
    }
    return k;
}

Float8 gamma_function(const GammaTable& table, Float8 x) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(x > 0) || !std::isfinite(x)) {
        throw std::domain_error("the Gamma function is only evaluated above 0");
    }
    long double value = x;
    if (value < 1) {
        // The index stands for Gamma(1 + x), hence the division: x = 0.5 gives 0.88622 / 0.5 =
        // 1.77244.
        return static_cast<Float8>(table[gamma_table_index(100 * value)] / value);
    }
    if (value <= 2) {
        return static_cast<Float8>(table[gamma_table_index(100 * (value - 1))]);
    }
    // Gamma(x) = (x - 1)(x - 2)...(x - n) Gamma(x - n), with 1 <= x - n < 2 looked up.
    Real6 product = to_real6(value - 1);
    Real6 factor = product;
    // Ends with the factor in [1, 2). For x = 3.5 the product goes from 2.5 to 2.5 * 1.5 = 3.75
    // and is then multiplied by entry 50. For x = 2.5 the loop does not run.
    while (factor >= 2) {
        factor = to_real6(factor - 1);
        product = to_real6(product * factor);
    }
    long double fraction = value - std::trunc(value);
    return static_cast<Float8>(table[gamma_table_index(100 * fraction)] * product);
}

}  // namespace naturalhistory
