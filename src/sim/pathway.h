#pragma once

// The numbers of a patient's pathway: the state queues a patient waits in and the B-events
// that move it between them. A queue means the same stage in every model that has it; an
// event number means what its model makes of it, so each model names its own. Roman
// numerals are the CDC groups.

namespace sim {

namespace queue {

inline constexpr int kStayingInII = 1;  // II with no further transition, to the run end
inline constexpr int kIIA = 2;
inline constexpr int kIIToGroupIV = 3;  // awaiting the diagnosis that files it in Group IV
inline constexpr int kPgl = 4;          // WHO PGL; CDC III entered from II
inline constexpr int kStayingInIIA = 5;
inline constexpr int kIIIFromIIA = 6;
inline constexpr int kIIAToGroupIV = 7;
inline constexpr int kStayingInIII = 8;
inline constexpr int kIIIToGroupIV = 9;
inline constexpr int kStayingInIIIFromIIA = 10;
inline constexpr int kIIIFromIIAToGroupIV = 11;
inline constexpr int kStayingInIvArc = 12;
inline constexpr int kAids = 13;  // Simple AIDS; WHO AIDS and CDC IV C1 before their cycle
inline constexpr int kIvD = 14;
inline constexpr int kHivPositive = 15;   // Simple and WHO HIV+; CDC II
inline constexpr int kArc = 16;           // WHO ARC; CDC IV ARC
inline constexpr int kRemission = 17;     // of the AIDS (CDC IV C1) cycle
inline constexpr int kAcuteEpisode = 18;  // of the AIDS (CDC IV C1) cycle
inline constexpr int kC1AndDRemission = 19;
inline constexpr int kC1AndDAcuteEpisode = 20;
inline constexpr int kDead = 21;

inline constexpr int kCount = 21;

}  // namespace queue

namespace event {

// Every model's.
inline constexpr int kTrigger = 0;  // makes the activities look at a patient filed at once
inline constexpr int kRunEnd = 34;

inline constexpr int kCount = 35;

}  // namespace event

namespace simple_event {

inline constexpr int kHivPositive = 1;
inline constexpr int kAids = 14;
inline constexpr int kDeath = 20;

}  // namespace simple_event

namespace who_event {

inline constexpr int kHivPositive = 1;
inline constexpr int kHivToAids = 4;
inline constexpr int kHivToPgl = 5;
inline constexpr int kPglToArc = 10;
inline constexpr int kHivToArc = 13;
inline constexpr int kPglToAids = 14;  // also the entry of a patient known to have AIDS
inline constexpr int kArcToAids = 17;
inline constexpr int kAcuteEpisode = 19;
inline constexpr int kDeathInEpisode = 20;
inline constexpr int kTerminal = 21;
inline constexpr int kDeathWhenTerminal = 22;
inline constexpr int kRemission = 23;

}  // namespace who_event

namespace cdc_event {

inline constexpr int kHivPositive = 1;  // II
inline constexpr int kStayInII = 2;
inline constexpr int kIIToIIA = 3;
inline constexpr int kIIToGroupIV = 4;
inline constexpr int kIIToIII = 5;
inline constexpr int kStayInIIA = 6;
inline constexpr int kIIAToIII = 7;
inline constexpr int kIIAToGroupIV = 8;
inline constexpr int kStayInIII = 9;
inline constexpr int kIIIToGroupIV = 10;
inline constexpr int kStayInIIIFromIIA = 11;
inline constexpr int kIIIFromIIAToGroupIV = 12;
inline constexpr int kDiagnosedIvArc = 13;
inline constexpr int kDiagnosedIvC1 = 14;
inline constexpr int kDiagnosedIvD = 15;
inline constexpr int kStayInIvArc = 16;
inline constexpr int kIvArcToC1 = 17;
inline constexpr int kIvArcToD = 18;
inline constexpr int kC1AcuteEpisode = 19;
inline constexpr int kC1DeathInEpisode = 20;
inline constexpr int kC1Terminal = 21;
inline constexpr int kC1DeathWhenTerminal = 22;
inline constexpr int kC1Remission = 23;
inline constexpr int kC1FirstEpisodeOfC1AndD = 24;  // a C1 patient whose cycle is C1 and D's
inline constexpr int kC1AndDDeathInEpisode = 25;
inline constexpr int kC1AndDTerminal = 26;
inline constexpr int kC1AndDDeathWhenTerminal = 27;
inline constexpr int kC1AndDAcuteEpisode = 28;
inline constexpr int kC1AndDRemission = 29;
inline constexpr int kDToC1AndD = 30;  // the first acute episode of C1 and D
inline constexpr int kDDeath = 31;
inline constexpr int kDTerminal = 32;
inline constexpr int kDDeathWhenTerminal = 33;

}  // namespace cdc_event

}  // namespace sim
