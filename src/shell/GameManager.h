#pragma once
// The shared selection record: one instance for the whole run, made on first use (it lives in
// the session record, shell/Session.h).

struct Session;

class GameManager {
 public:
  int ItemColorSelect = 2;    // colour number from 1 (PaletteBase::FromOne)
  int ItemTypeSelection = 2;  // recipe type 1 to 6

  static GameManager& Instance();

 private:
  friend struct Session;
  GameManager() = default;
};
