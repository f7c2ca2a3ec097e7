#include <cstdio>

int main() {
  std::puts("slime: the engine is being assembled");
  return 0;
}
