#pragma once
// Powder files (`*.P05`, `Generator.$05`): the header record, then each particle's diameter in
// metres and velocity, then the traded-powder block. Model files (`*.L05`): the block alone, the
// traded powder's name, sieves and class table, each percent and diameter keeping its type tag.
//
// A file is parsed whole into a scratch copy and checked (exact length, known tags, every value
// by the powder rules of PowderRules.h) before anything changes; writes replace a file atomically.
// A Gaussian powder never uses its block, so only the block's layout must hold there: a block
// whose values no traded powder could be made of leaves the tool's traded table as it was, and
// the powder's files hold it again as it was read (DescriptionPoudreRecord::UnusedTradedBlock).

#include "powder/DescriptionPoudre.h"
#include "powder/PowderRules.h"
#include "shell/EnteteMateriaux.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace powder {

// The largest valid files, from their counts. The traded-powder block: two 30-byte names, three
// Doubles, then a percent and a diameter per class, each at most 10 bytes (a 2-byte tag and a
// Double), at most 10000 classes; it is a model file whole. A powder file adds the header and a
// diameter and a velocity per particle.
inline constexpr std::uint64_t kLargestModelFile = 2 * 30 + 3 * 8 + 2 * 10000 * (2 + 8);
inline constexpr std::uint64_t kLargestPowderFile =
    kEnteteMateriauxSize + static_cast<std::uint64_t>(kMaxParticles) * 2 * 8 + kLargestModelFile;

// Powder description to header record, before every powder-file write, and back after a read.
// The material travels with the header, and comes back whole (materials::materialOfHeader, with
// the program's materials table); the injector fields come back only while the injector has not
// been placed again since.
void EmpaqueteEntete(const DescriptionPoudreRecord& d = DescriptionPoudre,
                     EnteteMateriauxRecord& entete = EntetePoudre);
void DepaqueteEntete(const EnteteMateriauxRecord& entete = EntetePoudre,
                     DescriptionPoudreRecord& d = DescriptionPoudre);

// The bytes of a powder file and of a model file of the description; std::out_of_range when the
// arrays are shorter than the counts say.
std::vector<std::uint8_t> powderContent(const DescriptionPoudreRecord& d = DescriptionPoudre);
std::vector<std::uint8_t> powderFileBytes(const DescriptionPoudreRecord& d = DescriptionPoudre);

// Writes the powder (header from EmpaqueteEntete) to `path`; false when the file cannot be written
// or the powder's particle count does not match its arrays.
bool EcrirePoudre(const std::string& path, DescriptionPoudreRecord& d = DescriptionPoudre);
bool EcrireModele(const std::string& path, const DescriptionPoudreRecord& d = DescriptionPoudre);

// Reads a powder file into the description (header through DepaqueteEntete; the histogram is the
// caller's). A missing, short or damaged file changes nothing and returns the reason.
std::optional<std::string> LirePoudre(const std::string& path,
                                      DescriptionPoudreRecord& d = DescriptionPoudre);
std::optional<std::string> LireModele(const std::string& path,
                                      DescriptionPoudreRecord& d = DescriptionPoudre);

// The header of the powder file `path` into `entete`, once the whole file has passed LirePoudre's
// checks; nothing else changes. A refusal returns LirePoudre's reason, naming the file.
std::optional<std::string> readPowderFileHeader(const std::string& path, EnteteMateriauxRecord& entete);

// The tool's Save as and Open of powders, and the traded editor's of models: a file dialog in the
// tool's sub-folder, "Overwrite ?" before replacing a file, "Unknown file" for a missing one, and a
// message naming a file that cannot be written or read. True when a file was written or read
// (its path then in CheminPoudre or CheminModele); Cancel is silent. Reading a powder leaves the
// histogram to the caller.
bool EnregistrerPoudre(DescriptionPoudreRecord& d = DescriptionPoudre);
bool OuvrirPoudre(DescriptionPoudreRecord& d = DescriptionPoudre);
bool EnregistrerModele(DescriptionPoudreRecord& d = DescriptionPoudre);
bool OuvrirModele(DescriptionPoudreRecord& d = DescriptionPoudre);

// The tool's working powder in `Generator.$05`: saved on Accept, read back at the tool's load.
// ChargeGenerateur is false when the file is missing or damaged, the description then untouched.
bool SauveGenerateur(DescriptionPoudreRecord& d = DescriptionPoudre);
bool ChargeGenerateur(DescriptionPoudreRecord& d = DescriptionPoudre);

} // namespace powder
