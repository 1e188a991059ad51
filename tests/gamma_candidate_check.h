#pragma once

// Candidates of the Cauchy-envelope method for a whole gamma shape, decided as the engine
// decides them (in double where the error bounds allow) and as the method is written (long
// double only), on random generator numbers and at the edges where the double steps could
// go wrong: angles at the two refusal limits, second numbers within a few units of the
// acceptance limit. The tests run a bounded number, the benchmark millions.

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "sim/gamma_candidate.h"

namespace testsupport {

struct GammaCandidateTally {
    std::int64_t candidates = 0;
    std::int64_t in_double = 0;  // decided without the long double steps
    std::int64_t plain = 0;      // candidates on two generator numbers, at no edge
    std::int64_t plain_in_double = 0;
    std::int64_t squeezed = 0;  // accepted or turned down on the part's bounds alone
    std::int64_t plain_squeezed = 0;
    std::int64_t accepted = 0;
    std::int64_t refused = 0;
    std::int64_t refused_by_part = 0;  // in a part where every candidate is refused
    std::string first_difference;      // empty when the two agree on every candidate
};

namespace gamma_check_detail {

inline double six_byte(long double value) {
    return static_cast<double>(sim::round_real6(value));
}

// A generator number, as uniform_01 makes it.
inline double generator_number(std::mt19937_64& bits) {
    const std::uint64_t x = bits() % (sim::RandomStreams::kModulus - 1) + 1;
    return six_byte(static_cast<long double>(x) /
                    static_cast<long double>(sim::RandomStreams::kModulus));
}

// The six-byte number `units` steps of 2^-40 of its size from u, kept inside (0, 1).
inline double step_from(double u, int units) {
    const double moved = six_byte(u * (1.0 + units * 0x1p-40));
    return moved > 0.0 && moved < 1.0 ? moved : u;
}

// The double `steps` units in the last place from u (not a six-byte number: the double
// decisions hold for any double).
inline double double_steps_from(double u, int steps) {
    for (; steps > 0; --steps) {
        u = std::nextafter(u, 2.0);
    }
    for (; steps < 0; ++steps) {
        u = std::nextafter(u, 0.0);
    }
    return u;
}

// The first number whose angle pi (u - 1/2) has tangent `tangent`, nearly.
inline double number_of_tangent(long double tangent) {
    return six_byte(0.5L + std::atan(tangent) / 3.141592654L);
}

}  // namespace gamma_check_detail

/// Compares `count` candidates of shape n, a third of them at an edge.
inline GammaCandidateTally compare_gamma_candidates(long double n, std::uint64_t seed,
                                                    std::int64_t count) {
    using namespace gamma_check_detail;
    std::mt19937_64 bits(seed);
    sim::WholeShapeMethod method(n);
    const sim::CauchyEnvelope& envelope = method.envelope;
    const long double s = std::sqrt(2.0L * n - 1.0L);
    const double below = number_of_tangent(-(n - 1.0L) / s);  // x = 0
    const double above = number_of_tangent(1000.0L / s);      // y = 1000
    GammaCandidateTally tally;
    for (std::int64_t i = 0; i < count; ++i) {
        double u1 = generator_number(bits);
        const int edge = static_cast<int>(bits() % 6);
        const int units = static_cast<int>(bits() % 41) - 20;
        if (i < 2) {  // the generator's smallest and largest numbers
            u1 = six_byte(static_cast<long double>(i == 0 ? 1 : sim::RandomStreams::kModulus - 1) /
                          sim::RandomStreams::kModulus);
        } else if (edge == 0) {
            u1 = step_from(below, units);
        } else if (edge == 1) {
            u1 = step_from(above, units);
        } else if (edge == 2 && bits() % 2 == 0) {  // at the end of a part of the squeeze
            const auto end = static_cast<double>(bits() % sim::AcceptanceSqueeze::kParts);
            u1 = step_from(end / sim::AcceptanceSqueeze::kParts, units);
        }
        const sim::ExtendedWholeShapeCandidate expected(n, u1);
        const sim::WholeShapeCandidate full(envelope, u1);
        // As the engine takes it: an interior part's candidate by the constructor for one.
        const bool interior = method.squeeze.part(u1).kind == sim::SqueezePart::Kind::interior;
        sim::WholeShapeCandidate candidate =
            interior ? sim::WholeShapeCandidate(envelope, u1, sim::InInteriorPart{}) : full;
        ++tally.candidates;
        std::ostringstream where;
        where.precision(17);
        where << "shape " << static_cast<double>(n) << ", u1 " << u1;
        if (full.refused() != expected.refused()) {
            tally.first_difference = where.str() + ": refusal differs";
            return tally;
        }
        if (interior && (full.refused() || full.went_extended())) {
            tally.first_difference = where.str() + ": not estimated in an interior part";
            return tally;
        }
        const bool plain = i >= 2 && edge == 5;
        tally.plain += plain ? 1 : 0;
        if (expected.refused() && interior) {
            tally.first_difference = where.str() + ": refused in a part the squeeze takes";
            return tally;
        }
        if (method.squeeze.part(u1).kind == sim::SqueezePart::Kind::refused) {
            if (!expected.refused()) {
                tally.first_difference = where.str() + ": not refused in a part refused whole";
                return tally;
            }
            ++tally.refused_by_part;
        }
        if (expected.refused()) {
            ++tally.refused;
            tally.in_double += candidate.went_extended() ? 0 : 1;
            tally.plain_in_double += plain && !candidate.went_extended() ? 1 : 0;
            continue;
        }
        double u2 = generator_number(bits);
        if (edge >= 2 && edge <= 4) {
            // Near the acceptance limit exp(...), a few six-byte units either side.
            const long double limit = expected.acceptance_limit();
            if (limit > 0x1p-40L && limit < 1.0L) {
                u2 = step_from(six_byte(limit), static_cast<int>(bits() % 9) - 4);
                if (edge == 4) {  // a few units of a double away: the margins' own test
                    u2 = double_steps_from(static_cast<double>(limit),
                                           static_cast<int>(bits() % 9) - 4);
                }
            }
        }
        where << ", u2 " << u2;
        const bool accepted = candidate.accepted(u2);
        if (accepted != expected.accepted(u2)) {
            tally.first_difference = where.str() + ": acceptance differs";
            return tally;
        }
        const sim::SqueezePart& part = method.squeeze.part(u1);
        if (part.kind == sim::SqueezePart::Kind::interior) {
            const long double limit = expected.acceptance_limit();
            if (!(part.lower <= limit && limit <= part.upper)) {
                where << ": the limit " << static_cast<double>(limit) << " is outside the part's "
                      << part.lower << " .. " << part.upper;
                tally.first_difference = where.str();
                return tally;
            }
            if ((u2 > part.upper && accepted) || (u2 < part.lower && !accepted)) {
                tally.first_difference = where.str() + ": the squeeze decides otherwise";
                return tally;
            }
            const bool squeezed = u2 > part.upper || u2 < part.lower;
            tally.squeezed += squeezed ? 1 : 0;
            tally.plain_squeezed += squeezed && plain ? 1 : 0;
        }
        bool went_extended = false;  // before the sums with a fraction's part
        if (accepted) {
            ++tally.accepted;
            const sim::Real6 months = candidate.months();
            if (months != expected.months()) {
                where << ": months " << static_cast<double>(months) << ", expected "
                      << static_cast<double>(expected.months());
                tally.first_difference = where.str();
                return tally;
            }
            went_extended = candidate.went_extended();
            // The value in double within its bound of the long double one.
            double value_error = 0.0;
            const double value = candidate.value(value_error);
            if (!(std::fabs(static_cast<long double>(value) - expected.x()) <= value_error)) {
                where << ": x " << value << " more than " << value_error << " from "
                      << static_cast<double>(expected.x());
                tally.first_difference = where.str();
                return tally;
            }
            // With the part of a fraction added: any, or one that takes the sum to within
            // a few units of a long double of halfway between two six-byte reals.
            long double g = 3.0L * static_cast<long double>(bits() >> 11) * 0x1p-53L;
            if (bits() % 2 == 0) {
                const long double rounded = sim::round_real6(4.0L * (expected.x() + g));
                const long double tie = rounded + std::ldexp(1.0L, std::ilogb(rounded) - 40);
                g = tie / 4.0L - expected.x() +
                    static_cast<int>(bits() % 9 - 4) * std::ldexp(1.0L, std::ilogb(tie) - 64);
            }
            if (g > 0.0L) {
                double error = 0.0;
                const double value = candidate.value(error);
                const auto g_double = static_cast<double>(g);
                const sim::Real6 sum_months =
                    sim::months_of_sum(value, error, g_double, 0x1p-53 * g_double,
                                       [&] { return candidate.extended_x() + g; });
                const sim::Real6 expected_sum = sim::round_real6(4.0L * (expected.x() + g));
                if (sum_months != expected_sum) {
                    where << ", g " << static_cast<double>(g) << ": months with g "
                          << static_cast<double>(sum_months) << ", expected "
                          << static_cast<double>(expected_sum);
                    tally.first_difference = where.str();
                    return tally;
                }
            }
        }
        went_extended = accepted ? went_extended : candidate.went_extended();
        tally.in_double += went_extended ? 0 : 1;
        tally.plain_in_double += plain && !went_extended ? 1 : 0;
    }
    return tally;
}

/// Compares `count` candidates of the method for a shape 0 < a <= 1 with the method as
/// written: the same acceptance, and an accepted one's value within its error of the long
/// double one. A third at an edge: p = b u1 within units of 1, or u2 within units of the
/// acceptance limit.
inline GammaCandidateTally compare_fraction_candidates(long double a, std::uint64_t seed,
                                                       std::int64_t count) {
    using namespace gamma_check_detail;
    std::mt19937_64 bits(seed);
    const long double b = sim::fraction_envelope(a);
    GammaCandidateTally tally;
    for (std::int64_t i = 0; i < count; ++i) {
        const int edge = static_cast<int>(bits() % 6);
        double u1 = generator_number(bits);
        if (edge == 0) {
            u1 = step_from(six_byte(1.0L / b), static_cast<int>(bits() % 41) - 20);
        }
        // The method as written.
        const long double p = b * static_cast<long double>(u1);
        const long double x = p <= 1.0L ? std::exp(std::log(p) / a) : -std::log((b - p) / a);
        const long double limit = p <= 1.0L ? std::exp(-x) : std::exp((a - 1.0L) * std::log(x));
        double u2 = generator_number(bits);
        if ((edge == 1 || edge == 2) && limit > 0x1p-40L && limit < 1.0L) {
            u2 = step_from(six_byte(limit), static_cast<int>(bits() % 9) - 4);
            if (edge == 2) {  // a few units of a double away: the margins' own test
                u2 =
                    double_steps_from(static_cast<double>(limit), static_cast<int>(bits() % 9) - 4);
            }
        }
        const bool expected = static_cast<long double>(u2) <= limit;
        sim::FractionCandidate candidate(a, b, u1);
        ++tally.candidates;
        const bool plain = edge >= 3;
        tally.plain += plain ? 1 : 0;
        std::ostringstream where;
        where.precision(17);
        where << "shape " << static_cast<double>(a) << ", u1 " << u1 << ", u2 " << u2;
        if (candidate.accepted(u2) != expected) {
            tally.first_difference = where.str() + ": acceptance differs";
            return tally;
        }
        if (candidate.extended_value() != x) {
            tally.first_difference = where.str() + ": the long double value differs";
            return tally;
        }
        if (candidate.estimated() &&
            !(std::fabs(static_cast<long double>(candidate.value()) - x) <= candidate.error())) {
            where << ": value " << candidate.value() << " more than " << candidate.error()
                  << " from " << static_cast<double>(x);
            tally.first_difference = where.str();
            return tally;
        }
        tally.accepted += expected ? 1 : 0;
        tally.in_double += candidate.went_extended() ? 0 : 1;
        tally.plain_in_double += plain && !candidate.went_extended() ? 1 : 0;
    }
    return tally;
}

/// Compares uniform_of_state with uniform_01's long double quotient on `count` states from
/// `first` on, `stride` apart, and the squeeze part of each state with the part of that
/// number; the first state that differs, or 0.
inline std::uint64_t first_uniform_difference(std::uint64_t first, std::uint64_t stride,
                                              std::int64_t count) {
    constexpr std::uint64_t m = sim::RandomStreams::kModulus;
    constexpr int kParts = sim::AcceptanceSqueeze::kParts;
    std::uint64_t x = first;
    for (std::int64_t i = 0; i < count; ++i, x = (x + stride - 1) % (m - 1) + 1) {
        const long double expected =
            sim::round_real6(static_cast<long double>(x) / static_cast<long double>(m));
        if (static_cast<long double>(sim::uniform_of_state(x)) != expected ||
            sim::squeeze_part_of_state(x, kParts) !=
                static_cast<std::size_t>(std::floor(expected * kParts))) {
            return x;
        }
    }
    return 0;
}

/// Checks the parts of shape n's squeeze against their bounds: the part of the states at
/// either side of every part's end is the part of their numbers, and the bounds as states
/// are the last and first states whose numbers are within the bounds. What is wrong, or
/// empty.
inline std::string squeeze_state_difference(long double n) {
    constexpr std::uint64_t m = sim::RandomStreams::kModulus;
    constexpr int kParts = sim::AcceptanceSqueeze::kParts;
    sim::WholeShapeMethod method(n);
    std::ostringstream where;
    where.precision(17);
    where << "shape " << static_cast<double>(n) << ", ";
    const auto number = [](std::uint64_t x) { return sim::uniform_of_state(x); };
    for (int k = 1; k < kParts; ++k) {
        const std::uint64_t end = k * m / kParts;  // the last state below k / kParts
        for (std::uint64_t x : {end - 1, end, end + 1, end + 2}) {
            if (&method.squeeze.part_of_state(x) != &method.squeeze.part(number(x))) {
                where << "state " << x << ": part differs";
                return where.str();
            }
        }
    }
    int interior = 0;
    for (int k = 0; k < kParts; ++k) {
        const sim::SqueezePart& part = method.squeeze.part_of_state(k * m / kParts + 1);
        if (part.kind != sim::SqueezePart::Kind::interior) {
            continue;
        }
        ++interior;
        const std::uint64_t above = part.above_state;
        const std::uint64_t below = part.below_state;
        const bool above_right =
            number(above) <= part.upper && (above == m - 1 || number(above + 1) > part.upper);
        const bool below_right = below >= 1 && (below == m || number(below) >= part.lower) &&
                                 (below == 1 || number(below - 1) < part.lower);
        if (!above_right || !below_right) {
            where << "part " << k << ": states " << below << " .. " << above << " for bounds "
                  << part.lower << " .. " << part.upper;
            return where.str();
        }
    }
    if (interior == 0) {
        return where.str() + "no interior part";
    }
    return "";
}

}  // namespace testsupport
