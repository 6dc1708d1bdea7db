#pragma once
// MarqueMenu, the results window's outward state from the run state: its caption from the torch
// window's choices and the particle source, the source's check mark, the injector values of that
// source, the labels of the injector menus and of the injection panel, the replay and time-plot
// items, the profile captions; and the injector placement written into the chosen powder file's
// header when it was moved since.

#include "records/TorchCaption.h"

#include <cstdint>
#include <string>

namespace display {

// The torch part of the caption; `current` when the tab is neither flame nor plasma.
std::string torchCaption(const TorchCaptionValues& t, const std::string& current);

// While the powder header is rewritten: the window's busy pointer and the "Updating the current
// powder file" notice.
class HeaderUpdateNotice {
  public:
    virtual ~HeaderUpdateNotice() = default;
    virtual void begin() {}
    virtual void end() {}
};

// The powder file's header is read into Entete, once the whole file has passed the powder reader's
// checks (powder::readPowderFileHeader). A file refused there is told once per call, with the reason,
// and handled as a missing file. False for a missing or refused file.
bool readPowderHeader(const std::string& path);

// The placement (AngleAlpha, XSortieInjecteur, YSortieInjecteur, DemiCone of Entete) written at the
// start of the powder file: the file is replaced atomically, every byte after the header as it
// was. False, with a message and the file untouched, when it cannot be read or written.
bool rewritePowderHeader(const std::string& path);

// What the window shows after MarqueMenu.
struct MenuMarks {
    bool hideSourceItems = false; // Particle, * RUN *, File from generator (2), Last: made invisible
    std::string caption;
    int checkedSource = 0;       // 1 Particle, 2 File from generator (2), 3 Generator (1), 4 Last; 0 none
    bool stoppedInBatch = false; // batch mode with a powder source: nothing below applies
    enum class Panel { Unchanged, Particle, Powder } panel = Panel::Unchanged;
    std::string Text5;          // the beta box, for Panel Particle or Powder
    bool caractEnabled = false; // "F(t)" and "Slow Run"
    bool profilSens = true;     // the profile captions below follow it
};

inline constexpr const char* kBetaParticle = "Beta";
inline constexpr const char* kBetaPowder = "Dispersion";
inline constexpr const char* kLabel34Particle = "Beta (°)";
inline constexpr const char* kLabel34Powder = "1/2Cone";
inline constexpr const char* kInjectorParticle = "Position+Alpha+Velocity";
inline constexpr const char* kInjectorPowder = "Position+Alpha";
inline constexpr const char* kProfileOnLength = " Profile on lenght ";
inline constexpr const char* kCrossProfile = " Cross Profile ";

// The caption's part for the single particle: "PARTICULE  ", the current material's name in its
// 30 characters and the particle's diameter in µm.
std::string particleCaption();
// The caption once the current material or the single particle's diameter changed, nothing else of
// MarqueMenu done: with the single particle as the source, the torch part and the particle part;
// otherwise `currentCaption`, whose powder file names a material of its own (and so for a torch
// kind that has no caption).
std::string materialCaption(const TorchCaptionValues& torch, const std::string& currentCaption);

// The run records' part of MarqueMenu (caption, header read and rewrite, injector values of the
// source). `premierAffichage`: the window has not been resized since its load, so no header is
// written yet. The header rewrite holds one second on the elapsed-time clock between the
// notice's begin and end.
MenuMarks MarqueMenu(const TorchCaptionValues& torch, const std::string& currentCaption,
                     bool premierAffichage, HeaderUpdateNotice& notice);

} // namespace display
