#pragma once

// Where peace talks stand with one enemy.
enum PeaceState {
  NO_PEACE_OFFER = 0,        // at war, no offer pending
  PEACE_OFFERED = 1,         // we sued for peace
  PEACE_OFFER_RECEIVED = 2,  // the enemy did
};
