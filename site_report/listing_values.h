// The values site-report reads from a listing of one of the four programs: each
// number as the listing prints it and its value, the heading's student, group
// and date, and the listing's own lines for the document.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace site_report {

// The program that wrote a listing, known by the listing's fixed lines.
enum class Program { kSole1, kMastl, kSlabfire, kCrawlgnd };

// One number of a listing.
struct Number {
  // The field as the listing prints it, without the blanks around it: "2.20",
  // ".00", "4.0E+00", "5.5000000000E+00", ".6299999952316284", "-0.2956".
  // A drawing writes this text, so its form and decimals stay the listing's.
  // Always ASCII.
  std::string text;
  // The value of `text`; 0 when `known` is false.
  double value = 0;
  // False when the listing prints the field as asterisks (a value too wide for
  // SOLE1's fixed form): `text` is then the asterisks and there is no value.
  bool known = true;
  // The listing line the number stands on, from 1.
  int line = 0;
};

// What a listing's heading holds about its student, as UTF-8 text. A listing
// without such a heading (SOLE1.REZ; MASTL2.DOC whose blanks are not filled in)
// leaves the fields empty.
struct Heading {
  std::string student;  // surname and given name as printed: "Петров  Сергей"
  std::string country;  // the text between the parentheses: "Россия"
  std::string group;    // "V-12"
  std::string date;  // the date line's text after "Дата ", blanks kept: "15    мая   1992 г."
};

// ---------------------------------------------------------------- SOLE1

// One soil layer of SOLE1.DAN, from the ground surface down. Each number's
// text is the shortest decimal that reads back as the value SOLE1 holds
// ("16.5", "0.6", "120"); its line is 0.
struct Sole1Layer {
  Number H, GAM, VV, C, R0, GC1, GC2, GC;
};

// One load row of SOLE1.DAN.
struct Sole1Load {
  Number N, MX, MY, QX, QY;
};

// How the SOLE1.DAN beside a report stands to the report.
enum class Sole1TaskState {
  kAbsent,      // no SOLE1.DAN beside the report
  kUnreadable,  // a SOLE1.DAN that SOLE1 itself could not read or analyse
  kDiffers,     // its bearing layer, depths or design load row print otherwise than the report's
  kAgrees,      // its bearing layer, depths and design load row print as the report's
};

// The task of SOLE1.DAN, kept only when it agrees with the report.
struct Sole1Task {
  int KF = 0;                  // 2 a column footing, anything else a strip footing
  Number ZG, ZF, ZB, HS, HCF;  // levels (m) and thicknesses (m)
  int JR = 0;                  // the design load row, from 1
  std::vector<Sole1Layer> layers;
  std::vector<Sole1Load> loads;
  // The layer analysis of the task, as SOLE1 makes it.
  int K = 0;      // the bearing layer, from 1 (an index into `layers` plus 1)
  double Z = 0;   // thickness of the bearing layer below the base, m
  double D2 = 0;  // depth of the base below the ground, m (ZG - ZF)
  double D = 0;   // depth of the basement floor below the ground, m (ZG - ZB); 0 without a basement
};

// SOLE1.REZ, the footing report.
struct Sole1Report {
  // The line of the bearing layer and the depths (report line 6).
  Number GC1, GC2, GC, D1, D2, D, G1, G2, VV, C, R0;
  // The design load row (line 13): kN and kN*m.
  Number N, QX, MX, QY, MY;
  // The adopted base (line 16), m, and the design resistance (line 17), kPa.
  Number B, L, R;
  // The pressures under the base (line 20), kPa.
  Number PSR, PMAXX, PMAXY, PMINX, PMINY, PMAXC, PMINC;
  // The weak-layer block (lines 21 to 23), present only when it was checked.
  bool weak_layer_checked = false;
  Number SIGZ, RZ;
  // The SOLE1.DAN beside the report; `task` is set only when `task_state` is
  // kAgrees.
  Sole1TaskState task_state = Sole1TaskState::kAbsent;
  std::optional<Sole1Task> task;
};

// ---------------------------------------------------------------- MASTL

// MASTL2.DOC, the floodlighting listing.
struct MastlListing {
  Number EN;                  // norm illuminance, lx
  Number A, B;                // site width and length, m
  std::vector<Number> DRW;    // the lamp table's five powers, W
  std::vector<Number> DRL;    // and its five luminous fluxes, lm
  Number H;                   // mounting height, m
  Number R;                   // distance to the mast, m
  Number TR;                  // tilt to the horizon, degrees
  Number R1, R2, R3, R4;      // distances to the control points A (R1, R2) and B (R3, R4), m
  Number CS1, CS2, CS3, CS4;  // partial fan angles of S1 (CS1, CS2) and S2 (CS3, CS4), degrees
  Number ERA, ERB;            // illuminances at A and B
  Number URA, URB;            // fan openings towards A and B, degrees
  Number lamp_DRW, lamp_DRL;  // the lamp kept: power, W, and flux, lm
  Number N1, N2;              // floodlights on mast S1 and on each of S2, S3 (N2 = N3)
  Number NS;                  // floodlights on all three masts
  Number WE;                  // specific power, W/m2
};

// ---------------------------------------------------------------- SLABFIRE

// The fire-resistance listing of SLABFIRE.
struct SlabfireListing {
  Number NormFire;   // required rating
  Number NormLimit;  // required limit, h
  Number w, ro_w, k_bet, k1_bet;
  Number R_st, E_st;
  Number T_cr;  // critical temperature of the steel, degrees C
  Number h;     // slab thickness, m
  Number lambda_m, term_c, a_red;
  Number TauLimit;       // the computed limit, h ("TauLimit =")
  Number TauLimit_sect;  // the verdict's limit, k_sect times TauLimit, h ("TauLimit=")
  Number DeltaFire;      // TauLimit_sect less NormLimit, h
  bool met = false;      // the verdict: the requirement is met
};

// ---------------------------------------------------------------- CRAWLGND

// The crane ground-bearing listing of CRAWLGND.
struct CrawlgndListing {
  std::string s4;  // the crane type as typed, UTF-8
  Number qk, gm, gu;
  Number sigma_g;  // total pressure force (group 3)
  Number el, eb;   // eccentricities along and across the track, m
  Number lg, bg;   // bearing length and width of the track, m
  Number l1, b1;   // reduced length and width, m
  Number eta, eg, ec;
  Number g1, c1, f1;  // the soil: unit weight, cohesion, friction angle
  Number ng, nc;
  Number nu;  // limit resistance force (group 11)
  // The verdict: the base holds when sigma_g <= nu. Its line repeats both
  // forces, in fixed(7,2) when the base fails and exponent(17) when it holds.
  bool holds = false;
  Number verdict_sigma_g, verdict_nu;
};

// ---------------------------------------------------------------- a listing

// One listing as read.
struct Listing {
  Program program = Program::kSole1;
  Heading heading;
  std::variant<Sole1Report, MastlListing, SlabfireListing, CrawlgndListing> values;
  // The listing's lines as CP866 bytes, without their line ends, blank lines
  // included; a last line end is no extra line.
  std::vector<std::string> lines;
  // The listing file's name without its folder ("crane1.dat"), UTF-8; set by
  // the program, empty when the listing came from elsewhere.
  std::string file_name;
};

}  // namespace site_report
