/*
 * Draws a powder's particle diameters in one of two ways: from a Gaussian law of the diameter or
 * of the volume, or by inverting a traded powder's cumulative-percent table through a spline. It
 * keeps only the diameters the active sieves admit, then derives the mean, spread, extremes, mass
 * and a histogram of 0.5-µm classes. ChoisitTamis picks the active sieves, which NombreClasses and
 * DiameterClass then read. PrepareSpline fills the 1-based spline arrays and sets the
 * SplineMonotone flag that DiameterOfCumulative consults. GenereDiametres runs these steps on a
 * copy, ending with computeMass and CalculeHistogramme, and GenereVitesses then draws the
 * velocities from the same generator.
 */
#include "powder/Generation.h"

#include "powder/PowderRules.h"
#include "shell/MathHelpers.h"
#include "ui/Pi.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace powder {

namespace {

// The monotone cubic's value at x: Hermite pieces between the points, straight lines with the
// end slopes beyond them.
double hermite(const DescriptionPoudreRecord& d, double x) {
    // The spline arrays are 1-based, indices 1 to SplineN with index 0 unused, and SplineSlopes
    // must already have been filled by monotoneSlopes.
    const int n = d.SplineN;
    const auto& xs = d.SplineCumul;
    const auto& ys = d.SplineDiam;
    const auto& m = d.SplineSlopes;
    if (x <= xs[1]) return ys[1] + m[1] * (x - xs[1]);
    if (x >= xs[n]) return ys[n] + m[n] * (x - xs[n]);
    // k is the last point at or below x: upper_bound finds the first of points 1 to n above x.
    // Since x lies strictly inside (xs[1], xs[n]), k runs from 1 to n-1 and k+1 stays in range.
    // For points 10, 20, 30 and x = 20, k is 2.
    const auto k = static_cast<int>(std::upper_bound(xs.begin() + 1, xs.begin() + n + 1, x) - xs.begin()) - 1;
    const double h = xs[k + 1] - xs[k];
    // t runs from 0 to 1 across the piece; the basis terms give ys[k] at t = 0 and ys[k+1] at t =
    // 1, and the slopes are scaled by the piece width h.
    const double t = (x - xs[k]) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * ys[k] + (t3 - 2 * t2 + t) * h * m[k] + (-2 * t3 + 3 * t2) * ys[k + 1] +
           (t3 - t2) * h * m[k + 1];
}

// Fritsch-Carlson slopes through the spline points: the curve never bends back between them.
void monotoneSlopes(DescriptionPoudreRecord& d) {
    const int n = d.SplineN;
    const auto& xs = d.SplineCumul;
    const auto& ys = d.SplineDiam;
    // delta[k] is the secant slope of piece k. The strictly increasing cumulative percents that
    // commercialTableFault demands keep every xs step above 0.
    std::vector<double> delta(static_cast<std::size_t>(n + 1), 0.0);
    for (int k = 1; k < n; ++k)
        delta[k] = (ys[k + 1] - ys[k]) / (xs[k + 1] - xs[k]);
    auto& m = d.SplineSlopes;
    m.assign(static_cast<std::size_t>(n + 1), 0.0);
    // End points take the slope of their only piece. An interior point takes the mean of its two
    // secants, or 0 where they differ in sign or one of them is 0, so a local extreme of the data
    // stays flat.
    m[1] = delta[1];
    m[n] = delta[n - 1];
    for (int k = 2; k < n; ++k)
        m[k] = delta[k - 1] * delta[k] > 0 ? (delta[k - 1] + delta[k]) / 2 : 0.0;
    // A flat piece forces both its end slopes to 0. Otherwise the slope ratios a and b are pulled
    // back onto the circle of radius 3 when outside it: a = b = 3 gives r = 18 and tau ≈ 0.707, so
    // both ratios become about 2.12.
    for (int k = 1; k < n; ++k) {
        if (delta[k] == 0) {
            m[k] = m[k + 1] = 0.0;
            continue;
        }
        const double a = m[k] / delta[k];
        const double b = m[k + 1] / delta[k];
        const double r = a * a + b * b;
        if (r > 9) {
            const double tau = 3 / std::sqrt(r);
            m[k] = tau * a * delta[k];
            m[k + 1] = tau * b * delta[k];
        }
    }
}

// Whether the natural spline's diameter never decreases over [min(0, first point), last point],
// the range the draws cover (the end cubic extrapolates below the first point). On each piece the
// slope is a quadratic: its least value is at an end or where the second derivative vanishes.
bool naturalSplineMonotone(const DescriptionPoudreRecord& d) {
    const int n = d.SplineN;
    const auto& xs = d.SplineCumul;
    auto slope = [&](double x) {
        double y = 0;
        double dy = 0;
        // The slope is splint's derivative output at x, on the spline whose second derivatives sit
        // in SplineD2.
        splint(d.SplineCumul, d.SplineDiam, d.SplineD2, n, x, y, &dy);
        return dy;
    };
    for (int k = 1; k < n; ++k) {
        // When the first cumulative percent lies above 0, the first piece is checked from 0, since
        // draws start at 0.
        const double lo = k == 1 ? std::min(0.0, xs[1]) : xs[k];
        const double hi = xs[k + 1];
        if (slope(lo) < 0 || slope(hi) < 0) return false;
        const double a = d.SplineD2[k];
        const double b = d.SplineD2[k + 1];
        // The second derivative is linear on each piece, so the slope can only have an interior
        // minimum where that derivative changes sign. turn is that zero: a = 2 and b = -2 on
        // points 10 and 20 put it at 15.
        if (a * b < 0) {
            const double turn = xs[k] + (xs[k + 1] - xs[k]) * a / (a - b);
            if (turn > lo && turn < hi && slope(turn) < 0) return false;
        }
    }
    return true;
}

// The particle count as a size; abandons when it is not a whole number the arrays can hold.
std::size_t particleCount(const DescriptionPoudreRecord& d) {
    // The negated test also rejects NaN. A count of 2.5 fails the whole-number test, and anything
    // above 1e8 fails the size bound.
    if (!(d.NbParticules >= 1) || d.NbParticules != std::floor(d.NbParticules) || d.NbParticules > 1.0e8)
        ui::abandonOperation("The number of particles must be a whole number from 1 upwards.");
    return static_cast<std::size_t>(d.NbParticules);
}

// True when the first count values exist and each is finite; a shorter vector gives false instead
// of being read past its end.
bool finite(const std::vector<TaggedValue>& values, std::size_t count) {
    return values.size() >= count &&
           std::all_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                       [](const TaggedValue& v) { return std::isfinite(v.value); });
}

} // namespace

void ChoisitTamis(DescriptionPoudreRecord& d) {
    // A Gaussian powder is sieved by TamisMin and TamisMax, a traded one by its table's own
    // sieves.
    d.TamisBas = d.Gaussienne ? d.TamisMin : d.TamisMinCommerce;
    d.TamisHaut = d.Gaussienne ? d.TamisMax : d.TamisMaxCommerce;
}

int NombreClasses(const DescriptionPoudreRecord& d) {
    // j = TamisBas, TamisBas + 0.5, ... while j <= TamisHaut - 0.5: one step per half micrometre.
    const double halfMicrons = 2.0 * (d.TamisHaut - d.TamisBas);
    // A NaN or infinite difference gives 0 classes, as do sieves under 0.5 µm apart. Sieves at 10
    // and 20 µm give 20 classes; 10 and 10.8 µm give 1, the fraction dropped.
    if (!std::isfinite(halfMicrons) || halfMicrons < 1.0) return 0;
    // The cap at 1e9 keeps the conversion to int in range.
    return static_cast<int>(std::min(std::floor(halfMicrons), 1.0e9));
}

int DiameterClass(const DescriptionPoudreRecord& d, double diameter) {
    // Classes are half-open. With TamisBas 10, a diameter of 12.3 gives floor(4.6) = 4, the class
    // [12, 12.5), and 12.5 opens class 5. A NaN diameter fails the negated test.
    const double c = std::floor((diameter - d.TamisBas) / 0.5);
    if (!(c >= 0) || c >= NombreClasses(d)) return -1;
    return static_cast<int>(c);
}

std::optional<std::string> commercialTableFault(const DescriptionPoudreRecord& d) {
    const double count = d.NbClassesCommerciales;
    // The || chain converts count to a size only after it has proved whole and between 2 and 1e6.
    if (!(count >= 2 && count <= 1e6) || count != std::floor(count) ||
        !finite(d.DiamCommerciaux, static_cast<std::size_t>(count)) ||
        !finite(d.Cumul, static_cast<std::size_t>(count)))
        return "The traded powder needs at least two classes, each with a diameter and a percent.";
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        // The first percent may be 0, and each later one must be strictly above the one before it,
        // which keeps every spline step positive.
        if (i == 0 ? d.Cumul[0].value < 0 : !(d.Cumul[i].value > d.Cumul[i - 1].value))
            return "The percents of the traded powder cannot be negative, "
                   "and every class after the first needs a percent above 0.";
    }
    return std::nullopt;
}

void PrepareSpline(DescriptionPoudreRecord& d) {
    if (const auto fault = commercialTableFault(d)) ui::abandonOperation(*fault);
    const int n = static_cast<int>(d.NbClassesCommerciales);
    d.SplineN = n;
    // Class i, from 1 to n, takes the table's entry i-1, while index 0 stays 0.
    d.SplineDiam.assign(static_cast<std::size_t>(n + 1), 0.0);
    d.SplineCumul.assign(static_cast<std::size_t>(n + 1), 0.0);
    for (int i = 1; i <= n; ++i) {
        d.SplineDiam[i] = d.DiamCommerciaux[i - 1].value;
        d.SplineCumul[i] = d.Cumul[i - 1].value;
    }
    // spline writes the second derivatives into SplineD2, which naturalSplineMonotone and splint
    // read.
    spline(d.SplineCumul, d.SplineDiam, n, 1e30, 1e30, d.SplineD2);
    // The flag is set when the spline would let the diameter decrease somewhere in the drawn
    // range. Only then are Hermite slopes computed, and they replace the spline in
    // DiameterOfCumulative; otherwise the slopes are cleared.
    d.SplineMonotone = !naturalSplineMonotone(d);
    if (d.SplineMonotone)
        monotoneSlopes(d);
    else
        d.SplineSlopes.clear();
}

double DiameterOfCumulative(const DescriptionPoudreRecord& d, double y) {
    if (d.SplineMonotone) return hermite(d, y);
    double diameter = 0;
    splint(d.SplineCumul, d.SplineDiam, d.SplineD2, d.SplineN, y, diameter);
    return diameter;
}

void CalculeHistogramme(DescriptionPoudreRecord& d) {
    ChoisitTamis(d);
    const int classes = NombreClasses(d);
    d.NbClasses = classes;
    // rows rounds where NombreClasses floors, and the table gets the larger of the two plus one
    // row. Sieves at 10 and 10.8 µm give rows 2 and classes 1, hence 3 rows. The extra row lets
    // the maximum below read index classes, and makes Classes[0] exist even with no class.
    const double rows = std::max(0.0, std::round((d.TamisHaut - d.TamisBas) / 0.5));
    d.Classes.assign(static_cast<std::size_t>(std::max(rows, static_cast<double>(classes))) + 1,
                     {0, 0, 0, 0});
    for (int i = 0; i < classes; ++i) {
        d.Classes[i][0] = d.TamisBas + 0.5 * i;
        d.Classes[i][1] = d.TamisBas + 0.5 * (i + 1);
    }
    // Only the first NbParticules diameters are counted, and those the sieves drop are skipped.
    for (std::size_t i = 0; i < d.Diametres.size() && static_cast<double>(i) < d.NbParticules; ++i) {
        const int c = DiameterClass(d, d.Diametres[i]);
        if (c >= 0) d.Classes[c][2] += 1;
    }
    d.CompteMax = d.Classes[0][2];
    for (int i = 0; i <= classes; ++i)
        d.CompteMax = std::max(d.CompteMax, d.Classes[i][2]);
    // This is the count the classes were made from, which the chart takes as 100 %.
    d.ClassesParticleCount = d.NbParticules;
}

void GenereDiametres(DescriptionPoudreRecord& poudre, double Rho, ui::Random& random) {
    // A powder whose mass is not a number would be saved into a file no reader takes.
    if (!densityAllowed(Rho))
        ui::abandonOperation(
            "The material's density, " + ui::CStr(Rho) +
            " kg/m3, gives the powder no mass the program can compute: give the material its "
            "density in the material window.");
    // The count is checked before the copy d is made.
    const std::size_t n = particleCount(poudre);
    DescriptionPoudreRecord d = poudre;
    ChoisitTamis(d);
    if (NombreClasses(d) == 0)
        ui::abandonOperation(
            "The sieves admit no particle: the upper sieve must be at least 0.5 µm above the lower one.");
    // The array has one entry more than the particles, the size EcrirePoudre requires.
    d.Diametres.assign(n + 1, 0.0);
    random.reset();
    random.seed(d.Graine);
    // VolumeDemande is the sphere volume π D³/6 of the asked diameter. volumeSpread is its
    // derivative (π/2) D² times the asked spread, so D = 50 µm with a spread of 5 µm gives about
    // 19635 µm³.
    d.VolumeDemande = (ui::kPiTo6Places / 6) * d.DiamDemande * d.DiamDemande * d.DiamDemande;
    const double volumeSpread = (ui::kPiTo6Places / 2) * d.EcartDemande * d.DiamDemande * d.DiamDemande;
    if (!d.Gaussienne) PrepareSpline(d);

    // Every candidate counts, rejected ones included: 1000 particles allow at most 1e6 candidates.
    const double tentativesMax = kAttemptsPerParticle * static_cast<double>(n);
    double tentatives = 0;
    std::size_t k = 0;
    double sum = 0;
    while (k < n) {
        if (++tentatives > tentativesMax)
            ui::abandonOperation(
                "Almost no particle of this law passes the sieves: widen the sieves or change the law.");
        double diameter = 0;
        if (!d.Gaussienne) {
            // The table's last cumulative percent bounds y. An integer-tagged total is cast to
            // float before the multiplication.
            const TaggedValue& total = d.Cumul[d.SplineN - 1];
            const double y = total.integer16
                                 ? static_cast<double>(random.draw() * static_cast<float>(total.value))
                                 : random.draw() * total.value;
            diameter = DiameterOfCumulative(d, y);
        } else {
            float x = 0;
            // If the draws are uniform on [0, 1), each difference has variance 1/6, so the sum of
            // six approximates a standard normal bounded by ±6.
            for (int i = 0; i < 6; ++i) {
                x += random.draw();
                x -= random.draw();
            }
            // OptionTirage 1 draws the diameter itself. Any other value draws the volume and takes
            // that sphere's diameter; a negative volume is a rejected candidate.
            if (d.OptionTirage == 1.0) {
                diameter = d.DiamDemande + d.EcartDemande * x;
            } else {
                const double volume = d.VolumeDemande + volumeSpread * x;
                if (volume < 0) continue;
                diameter = std::cbrt((6 / ui::kPiTo6Places) * volume);
            }
        }
        // Candidates outside the sieves use up an attempt but fill no slot.
        if (DiameterClass(d, diameter) < 0) continue;
        d.Diametres[k++] = diameter;
        sum += diameter;
    }

    // The spread divides by n. Min and max start at the mean and widen over every diameter.
    d.DiamMoyen = sum / static_cast<double>(n);
    double squares = 0;
    d.DiamMin = d.DiamMax = d.DiamMoyen;
    for (std::size_t i = 0; i < n; ++i) {
        const double diameter = d.Diametres[i];
        squares += (diameter - d.DiamMoyen) * (diameter - d.DiamMoyen);
        d.DiamMax = std::max(d.DiamMax, diameter);
        d.DiamMin = std::min(d.DiamMin, diameter);
    }
    d.EcartDiam = std::sqrt(squares / static_cast<double>(n));
    // Mass and histogram are computed on the copy before it replaces poudre whole.
    computeMass(d, Rho);
    CalculeHistogramme(d);
    poudre = std::move(d);
}

void computeMass(DescriptionPoudreRecord& d, double Rho) {
    // Only the particles the description holds: none after Accept has freed them.
    const double held = static_cast<double>(d.Diametres.size());
    // With Diametres sized n+1 by a generation, n equals NbParticules. A count under 1, or NaN,
    // gives 0 particles and a mass of 0.
    const auto n = static_cast<std::size_t>(d.NbParticules >= 1 ? std::min(d.NbParticules, held) : 0.0);
    d.MassePoudre = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Each pass overwrites MasseParticule, so it ends with the last particle's mass.
        d.MasseParticule = particleMass(Rho, d.Diametres[i]);
        d.MassePoudre += d.MasseParticule;
    }
}

void GenereVitesses(DescriptionPoudreRecord& d, ui::Random& random) {
    const std::size_t n = particleCount(d);
    d.Vitesses.assign(n + 1, 0.0);
    d.VitesseGazGeneree = d.VitesseGazInjecteur;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // This is 28 + 4 × draw, between 28 and 32 m/s when the draws lie on [0, 1).
        d.Vitesses[i] = 28.0 + 4.0 * random.draw();
        sum += d.Vitesses[i];
    }
    d.VitMin = d.VitMax = d.VitesseGazGeneree;
    d.VitMoyenne = sum / static_cast<double>(n);
}

void GenereTout(DescriptionPoudreRecord& d, double Rho, ui::Random& random) {
    // The order fixes the draws: the velocities take those that follow the last diameter
    // candidate.
    GenereDiametres(d, Rho, random);
    GenereVitesses(d, random);
}

} // namespace powder
