#pragma once
// Dispersion files: a text file of measured particles whose diameters, velocities and injection
// angles replace the powder's particles; the particle runs then take each particle's angles from
// it instead of drawing them in the injector's cone.
//
//   line 1        a title
//   line 2        N, DiamMin, DiamMax, DiamMoyen, EcartDiam (µm), MassePoudre (kg)
//   line 3        a text
//   lines 4..N+3  per particle: diameter (m), velocity (m/s), cone angle and azimuth (degrees)
//
// Items end at a comma, at blanks for numbers, or at the line end. The file is parsed whole and
// committed whole: a damaged file changes nothing. Every number must be finite, the count, the
// diameters and the statistics follow the powder rules (PowderRules.h). The powder mass may be 0
// or below, as files that do not know it hold it: the particles fly without it, and only a powder
// run, whose coating shows its masses in percent of it, asks for it. The histogram is left as it
// was, with the count of particles its shares are percents of.

#include "powder/DescriptionPoudre.h"
#include "records/RunControl.h"

#include <cstddef>
#include <optional>
#include <string>

namespace powder {

// Reads a dispersion file into the description and, once read, sets `TableAnglesParticule`.
// A missing or damaged file changes nothing and returns the reason, naming the file.
std::optional<std::string> LireDispersion(const std::string& path,
                                          DescriptionPoudreRecord& d = DescriptionPoudre,
                                          particles::OptionsTirRecord& options = particles::OptionsTir);

// How many particles the dispersion file read last gave injection angles for: its tables hold one
// element more, which stays 0. 0 when none was read.
std::size_t dispersionAngleCount(const DescriptionPoudreRecord& d = DescriptionPoudre);

// The Distribution window's "Open dispersion file": the open dialog for text files, then
// LireDispersion; a refused file shows its reason. After a good read the empty trace file
// `Tache.txt` is created in `taskFolder` (the program folder, with its trailing "/"). Cancel is
// silent. True when a file was read.
bool OpenDispersion(const std::string& taskFolder, DescriptionPoudreRecord& d = DescriptionPoudre,
                    particles::OptionsTirRecord& options = particles::OptionsTir);

} // namespace powder
