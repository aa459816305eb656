#pragma once

/// The system language as an engine language number (0 English, 1 Chinese, 2 French, 3 Italian,
/// 4 German, 5 Spanish, 6 Dutch, 7 Russian, 8 Korean, 9 Japanese, 10 Hungarian, 11 Portuguese,
/// 12 Arabic), read from the locale environment (LC_ALL, then LC_MESSAGES, then LANG, the first
/// that is set and not empty). English when none is set or the language is none of these.
int systemLanguageNumber();
