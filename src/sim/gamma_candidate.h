#pragma once

// The candidates of the two gamma methods, decided in double wherever an error bound
// leaves no doubt about the long double outcome, in long double where it could. For a
// whole shape n >= 2, the Cauchy envelope as it was written: angle pi (u1 - 1/2),
// y = sqrt(2n - 1) tan(angle), x = y + n - 1, refused when y > 1000 or x < 0, accepted
// when u2 <= exp(ln(1 + y^2 / (2n - 1)) + (n - 1) ln(x / (n - 1)) - y). For a shape
// 0 < a <= 1, the small-shape method (FractionCandidate). A shape with a whole part and
// a fraction adds a draw of each.

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "sim/random_streams.h"

namespace sim {

/// The number RandomStreams::uniform_01_as_double gives at generator state x (and 0 for
/// state 0), by the same tie test: x times the double inverse of m is within 1.5 units in
/// the last place of x / m, so clear of a six-byte tie by two units it rounds as x / m
/// does; otherwise the long double quotient decides.
inline double uniform_of_state(std::uint64_t x) {
    constexpr double kInverseModulus = 1.0 / static_cast<double>(RandomStreams::kModulus);
    double u;
    if (round_in_range_clear_of_tie(static_cast<double>(x) * kInverseModulus, u)) [[likely]] {
        return u;
    }
    return static_cast<double>(round_real6(static_cast<long double>(x) /
                                           static_cast<long double>(RandomStreams::kModulus)));
}

/// round_real6(4 x) from a double approximation of x within `error` of the extended x, or
/// false when that leaves the rounding in doubt.
inline bool four_times_real6(double x, double error, Real6& result) {
    const double approximation = 4.0 * x;
    const double magnitude = std::fabs(approximation);
    if (!(magnitude >= 0x1p-100 && magnitude <= 0x1p100)) {
        return false;
    }
    // Units in the last place of the double: at least |approximation| 2^-53 each.
    const double units = 4.0 * error * 0x1p53 / magnitude + 2.0;
    if (!(units < 1024.0)) {
        return false;
    }
    const auto margin = static_cast<std::uint64_t>(units) + 1;
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(approximation) & 0x1fff;
    if (dropped - (0x1000 - margin) <= 2 * margin) {  // unsigned
        return false;
    }
    result = std::bit_cast<double>((std::bit_cast<std::uint64_t>(approximation) + 0x1000) &
                                   ~std::uint64_t{0x1fff});
    return true;
}

/// round_real6(4 (g1 + g2)) with the sum in long double, from the parts in double within
/// their errors; the long double sum adds a rounding of 2^-64 of its size, the sum in
/// double one of 2^-53. `exact` gives the long double sum where that is in doubt.
template <class Exact>
Real6 months_of_sum(double g1, double error1, double g2, double error2, Exact exact) {
    Real6 result;
    const auto sum = static_cast<double>(static_cast<long double>(g1) + g2);
    if (four_times_real6(sum, error1 + error2 + 0x1p-52 * std::fabs(sum), result)) {
        return result;
    }
    return round_real6(4.0L * exact());
}

/// What the envelope of a whole shape n needs, worked out once per shape.
struct CauchyEnvelope {
    long double n = 0.0L;
    long double am = 0.0L;     // n - 1
    long double width = 0.0L;  // 2n - 1
    long double s = 0.0L;      // sqrt(width)
    double am_double = 0.0;
    double s_double = 0.0;
    double inverse_width = 0.0;
    double inverse_am = 0.0;
    bool whole = false;         // n is a whole number of 2 or more
    int power = 0;              // n - 1 when the acceptance is worked out as a product
    double surely_below = 0.0;  // an angle below it gives x < 0 beyond doubt
    double surely_above = 0.0;  // an angle above it gives y > 1000 beyond doubt

    explicit CauchyEnvelope(long double whole_shape);
};

/// Bounds of the acceptance limit over the candidates whose first number lies in one of
/// the kParts equal parts of (0, 1), for the parts where no candidate is refused; the
/// parts where every candidate is refused on its angle alone are marked so.
struct SqueezePart {
    enum class Kind : std::uint8_t { unknown, edge, interior, refused };
    Kind kind = Kind::unknown;
    // The bounds as generator states: the number of a state rises with it, so a second
    // number is below `lower` exactly when its state is below `below_state`, and above
    // `upper` exactly when its state is above `above_state`.
    std::uint32_t below_state = 0;
    std::uint32_t above_state = 0;
    double lower = 0.0;  // a second number below it accepts every candidate of the part
    double upper = 0.0;  // a second number above it turns down every candidate of the part
};

/// The part of generator state x: floor(kParts x uniform_of_state(x)), in integers. The
/// rounding of x / m to a six-byte real never carries it across a multiple of 1 / kParts:
/// k / kParts - x / m is (k m - kParts x) / (kParts m), at least 2^-39 when not 0 (m is
/// prime), and the rounding moves x / m by at most 2^-41.
constexpr std::size_t squeeze_part_of_state(std::uint64_t x, int parts) {
    return static_cast<std::size_t>(x * static_cast<std::uint64_t>(parts) /
                                    RandomStreams::kModulus);
}

/// The parts of a shape, each worked out when a first number falls in it, so that most
/// candidates that fail are turned down on the two numbers alone, without a tangent.
class AcceptanceSqueeze {
  public:
    static constexpr int kParts = 256;  // a power of two: u1 x kParts is exact

    explicit AcceptanceSqueeze(const CauchyEnvelope& envelope) : envelope_(&envelope) {}

    const SqueezePart& part(double u1) { return part_at(static_cast<std::size_t>(u1 * kParts)); }

    /// The part of the first number drawn at generator state x.
    const SqueezePart& part_of_state(std::uint64_t x) {
        return part_at(squeeze_part_of_state(x, kParts));
    }

  private:
    const SqueezePart& part_at(std::size_t index) {
        SqueezePart& p = parts_[index];
        if (p.kind == SqueezePart::Kind::unknown) [[unlikely]] {
            p = work_out(static_cast<int>(index));
        }
        return p;
    }

    SqueezePart work_out(int index) const;

    const CauchyEnvelope* envelope_;
    std::array<SqueezePart, kParts> parts_{};
};

/// A whole shape's envelope and squeeze.
struct WholeShapeMethod {
    CauchyEnvelope envelope;
    AcceptanceSqueeze squeeze;

    explicit WholeShapeMethod(long double n) : envelope(n), squeeze(envelope) {}
    WholeShapeMethod(const WholeShapeMethod&) = delete;
    WholeShapeMethod& operator=(const WholeShapeMethod&) = delete;
};

namespace whole_shape_detail {

// The method whole_shape_method gave last on this thread, or null. Trivially destructible,
// so reading it takes no guard; a method dropped from the kept ones is never left here.
extern constinit thread_local WholeShapeMethod* last_method;

// The kept method of shape n, made (and the oldest dropped) when there is none.
WholeShapeMethod& kept_method(long double n);

}  // namespace whole_shape_detail

/// The method of shape n, the last 32 shapes this thread drew kept: a simulation draws
/// transition after transition of the same few shapes, mostly the one drawn last.
inline WholeShapeMethod& whole_shape_method(long double n) {
    WholeShapeMethod* last = whole_shape_detail::last_method;
    if (last != nullptr && last->envelope.n == n) [[likely]] {
        return *last;
    }
    return whole_shape_detail::kept_method(n);
}

/// The method of `shape` when it is a whole number of 2 or more and the shape this thread
/// drew last, or null: one compare instead of taking the shape apart.
inline WholeShapeMethod* last_whole_shape_method(long double shape) {
    WholeShapeMethod* last = whole_shape_detail::last_method;
    return last != nullptr && last->envelope.n == shape && last->envelope.whole ? last : nullptr;
}

/// The envelope of shape n, kept as whole_shape_method keeps it.
const CauchyEnvelope& cauchy_envelope(long double n);

/// The angle pi (u1 - 1/2) of a candidate, in long double as the method was written.
inline long double whole_shape_angle(double u1) {
    constexpr long double kPi = 3.141592654L;  // as the method was written with it
    return kPi * (static_cast<long double>(u1) - 0.5L);
}

/// Marks the candidate of a first number in an interior part of the squeeze.
struct InInteriorPart {};

/// A candidate: first refused or not on u1, then accepted or not on u2, then its value.
class WholeShapeCandidate {
  public:
    WholeShapeCandidate(const CauchyEnvelope& envelope, double u1);

    /// The candidate of a first number in an interior part: the part's widened tangents
    /// keep s t below 999 and am + s t above am / 10, so its y and x are clear of both
    /// refusal limits by far more than their bounds. The constructor above would find it
    /// not refused and estimated; only the estimate is worked out.
    WholeShapeCandidate(const CauchyEnvelope& envelope, double u1, InInteriorPart)
        : envelope_(envelope), u1_(u1), estimate_(true) {
        const long double extended = whole_shape_angle(u1);
        estimate(extended, static_cast<double>(extended));
    }

    bool refused() const { return refused_; }

    /// Whether u2 accepts the candidate; only for a candidate not refused.
    bool accepted(double u2);

    /// round_real6(4 x), only for an accepted candidate.
    Real6 months() {
        Real6 result;
        if (estimate_ && four_times_real6(x_, x_error_, result)) [[likely]] {
            return result;
        }
        return extended_months();
    }

    /// x in double within *error of the long double x, for an accepted candidate.
    double value(double& error);

    /// x in long double, as the method works it out.
    long double extended_x() const { return extended_y() + envelope_.am; }

    /// Whether any decision so far needed the long double steps.
    bool went_extended() const { return went_extended_; }

  private:
    // y and x in double from the long double angle and its double, with their bounds.
    void estimate(long double extended, double angle);

    long double extended_y() const;

    // The months from the long double x, where the estimate leaves them in doubt.
    [[gnu::cold, gnu::noinline]] Real6 extended_months();

    const CauchyEnvelope& envelope_;
    double u1_;
    double sy_ = 0.0;
    double sy_error_ = 0.0;  // bound on |sy_ - the long double y|
    double x_ = 0.0;
    double x_error_ = 0.0;
    bool refused_ = false;
    bool estimate_ = false;  // sy_ and x_ hold, with their bounds
    bool went_extended_ = false;
};

// The long double angle is split into a double and the exact rest d (at most 2^-53 of
// its size), and tan(angle) = tan(head) + d (1 + tan^2(head)) leaves out only terms in d^2,
// below 2^-100 of tan. tan in double is within a unit in the last place of a double and
// the correction adds a rounding, so the tangent is within 2^-51 of its size of the exact
// tangent of the long double angle, and y within 2^-50.5 with the roundings of s and of
// the product; the long double y of sine over cosine is within 2^-60. The bound below,
// 2^-49, would hold for a tangent up to four units off. x = y + (n - 1) adds a rounding of
// 2^-53 of its size, bounded by 2^-52. The bound is tight enough that only about one
// accepted candidate in 200 lies too near a six-byte tie for its months in double.
inline void WholeShapeCandidate::estimate(long double extended, double angle) {
    const auto rest = static_cast<double>(extended - angle);
    const double head = std::tan(angle);
    const double t = head + rest * (1.0 + head * head);
    sy_ = envelope_.s_double * t;
    sy_error_ = 0x1p-49 * std::fabs(sy_);
    x_ = sy_ + envelope_.am_double;
    x_error_ = sy_error_ + 0x1p-52 * std::fabs(x_);
}

/// The same candidate worked out in long double only, as the method was written.
class ExtendedWholeShapeCandidate {
  public:
    ExtendedWholeShapeCandidate(long double n, double u1);
    bool refused() const { return refused_; }
    /// exp(ln(1 + y^2 / (2n - 1)) + (n - 1) ln(x / (n - 1)) - y): u2 accepts up to it.
    long double acceptance_limit() const;
    bool accepted(double u2) const { return static_cast<long double>(u2) <= acceptance_limit(); }
    long double x() const { return x_; }
    Real6 months() const;

  private:
    long double n_;
    long double y_ = 0.0L;
    long double x_ = 0.0L;
    bool refused_ = false;
};

/// round_real6(4 x gamma_integer(n)) with the same draws, each candidate decided as
/// WholeShapeCandidate decides it.
Real6 whole_shape_gamma_months(long double n, RandomStreams& streams, int stream);
Real6 whole_shape_gamma_months(WholeShapeMethod& method, RandomStreams& streams, int stream);

/// A candidate of the rejection method for a shape 0 < a <= 1, as gamma_fraction draws
/// it: p = b u1 with b = (a + e) / e, then x = exp(ln(p) / a), accepted when
/// u2 <= exp(-x), if p <= 1, else x = -ln((b - p) / a), accepted when
/// u2 <= exp((a - 1) ln x). p is worked out in long double; the rest in double wherever
/// an error bound leaves no doubt, in long double where it could.
class FractionCandidate {
  public:
    FractionCandidate(long double a, long double b, double u1);

    bool accepted(double u2);

    /// Whether x is known in double, within error() of the long double x.
    bool estimated() const { return estimate_; }
    double value() const { return x_; }
    double error() const { return x_error_; }

    /// x in long double, as the method works it out.
    long double extended_value() const;

    bool went_extended() const { return went_extended_; }

  private:
    long double a_;
    long double b_;
    long double p_;
    bool small_;  // p <= 1
    double x_ = 0.0;
    double x_error_ = 0.0;
    bool estimate_ = false;
    bool went_extended_ = false;
};

/// The b of a shape a: (a + e) / e with e as the method was written with it.
long double fraction_envelope(long double a);

/// The accepted candidate of one draw of shape 0 < a <= 1, drawing what gamma_fraction
/// draws.
FractionCandidate draw_fraction(long double a, RandomStreams& streams, int stream);

/// round_real6(4 x gamma_unit(whole + fraction)) with the same draws, for a whole part of
/// 0, 1 or 2 or more and a fraction in [0, 1), not both 0: each part decided and valued in
/// double where the bounds allow, the months of the sum rounded in double where it is
/// clear of a tie.
Real6 gamma_months_by_parts(long double whole, long double fraction, RandomStreams& streams,
                            int stream);

/// Draws what whole_shape_gamma_months draws, without working out the value.
void skip_whole_shape_gamma(long double n, RandomStreams& streams, int stream);
void skip_whole_shape_gamma(WholeShapeMethod& method, RandomStreams& streams, int stream);

}  // namespace sim
