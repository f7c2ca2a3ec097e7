#pragma once
// The shared selection record: one instance for the whole run, made on first use.

class GameManager {
 public:
  int ItemColorSelect = 2;    // colour number from 1
  int ItemTypeSelection = 2;  // recipe type 1 to 6

  static GameManager& Instance();

 private:
  GameManager() = default;
};
