//# allFunctionsCalledOnLoad
// Put before the program's script: the magic comment above has Chromium
// compile all of the script's functions while it downloads, away from the
// page's thread, rather than each on its first call on that thread; nearly
// all of them run as the program starts.
