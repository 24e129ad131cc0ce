#pragma once
// AppMain: what `herocity` does with its command line; main() only calls this.
int RunApp(int argc, const char* const* argv);
