#!/usr/bin/env python3
"""Writes the dictionary files of the game and of the cross-promotion client.

Each of the 27 languages gets one file per dictionary in localization/dictionaries/, named by
its resource: LocalizationGAMETITLE_<SUFFIX>.txt and LocTALLYBIRD_<SUFFIX>.txt. The files are
UTF-8 with a byte-order mark, CR LF line ends, one KEY=TEXT entry a line, and close with the
comment line the parser relies on. A backslash in a text is a line break in the game.

The texts are tables in tools/translations/, UTF-8 with a tab between the columns and "#" at
the start of a comment line: languages.tsv (the languages in the order they are registered,
with the language each one is based on), game/<SUFFIX>.tsv (a key and its game text a line;
game/EN.tsv holds every key in file order) and tallybird.tsv (a language a row). A language
that is based on another holds only the texts that differ from it.

Run from anywhere: python3 tools/make-dictionaries.py
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ROOT / "tools" / "translations"
OUT_DIR = ROOT / "localization" / "dictionaries"
CLOSING_LINE = "// end of document DO NOT REMOVE THAT LINE"

# "IDS_TR_COOKING GAMES" is spelt with a space in the files, not like its constant; the French
# file carries that text under the underscore spelling followed by a space, so that neither the
# constant nor the spaced key finds a text there either.
COOKING_GAMES_KEY = "IDS_TR_COOKING GAMES"
FRENCH_COOKING_GAMES_KEY = "IDS_TR_COOKING_GAMES "

# Entries whose line breaks legitimately differ from the English text's.
EXTRA_LINE_BREAKS = {("PL", "IDS_TR_ARE_YOU_SURE")}

NO_BREAK_SPACE = "\u00a0"


def rows(path):
    """The rows of a table, each a list of its cells, with the line number for messages."""
    try:
        text = path.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as e:
        sys.exit(f"{path.relative_to(ROOT)}: cannot read it ({e})")
    for number, line in enumerate(text.split("\n"), 1):
        if line and not line.startswith("#"):
            yield number, line.split("\t")


def table_error(path, number, message):
    sys.exit(f"{path.relative_to(ROOT)}:{number}: {message}")


def read_languages():
    """[(suffix, name, base or None)] in registration order."""
    path = TABLES / "languages.tsv"
    languages = []
    for number, cells in list(rows(path))[1:]:
        if len(cells) not in (2, 3):
            table_error(path, number, "a language is a suffix, a name and what it is based on")
        languages.append((cells[0], cells[1], cells[2] if len(cells) == 3 and cells[2] else None))
    return languages


def read_pairs(path):
    """The KEY<TAB>TEXT lines of a language's game table, in file order."""
    pairs = {}
    for number, cells in rows(path):
        if len(cells) != 2:
            table_error(path, number, "a line is a key and its text, with one tab between")
        if cells[0] in pairs:
            table_error(path, number, f"{cells[0]} is there twice")
        pairs[cells[0]] = cells[1]
    return pairs


def read_tallybird():
    """The keys of the cross-promotion texts and {suffix: {key: text}}."""
    path = TABLES / "tallybird.tsv"
    table = list(rows(path))
    keys = table[0][1][1:]
    texts = {}
    for number, cells in table[1:]:
        if len(cells) != len(keys) + 1:
            table_error(path, number, f"a row is a suffix and {len(keys)} texts")
        texts[cells[0]] = dict(zip(keys, cells[1:]))
    return keys, texts


def resolve(suffix, own, bases, keys):
    """A language's texts in key order: its own, else those of the language it is based on."""
    texts = {}
    chain = []
    while suffix is not None:
        if suffix in chain:
            sys.exit(f"languages.tsv: {' -> '.join(chain + [suffix])} is a loop")
        chain.append(suffix)
        for key, text in own.get(suffix, {}).items():
            if key not in keys:
                sys.exit(f"{suffix}: text for the unknown key {key}")
            texts.setdefault(key, text)
        suffix = bases.get(suffix)
    missing = [key for key in keys if key not in texts]
    if missing:
        sys.exit(f"{chain[0]}: no text for {', '.join(missing)}")
    return {key: texts[key] for key in keys}


def check(suffix, texts, english):
    for key, text in texts.items():
        if not text.strip() or text != text.strip(" ") or "\r" in text or "\n" in text:
            sys.exit(f"{suffix}: bad text for {key}: {text!r}")
        if text.count("\\") != english[key].count("\\") and (suffix, key) not in EXTRA_LINE_BREAKS:
            sys.exit(f"{suffix}: line breaks of {key} differ from English: {text!r}")


def file_bytes(title, language, entries):
    lines = [f"// Horse Stable: {title}, {language}", ""]
    lines += [f"{key}={text}" for key, text in entries]
    lines.append(CLOSING_LINE)
    return ("\ufeff" + "".join(line + "\r\n" for line in lines)).encode("utf-8")


def main():
    languages = read_languages()
    bases = {suffix: base for suffix, _, base in languages}
    game = {suffix: read_pairs(TABLES / "game" / f"{suffix}.tsv") for suffix, _, _ in languages}
    game_keys = list(game["EN"])
    for suffix, pairs in game.items():
        if bases[suffix] is None and list(pairs) != game_keys:
            sys.exit(f"game/{suffix}.tsv: its keys are not those of game/EN.tsv in their order")
    tallybird_keys, tallybird = read_tallybird()

    OUT_DIR.mkdir(parents=True, exist_ok=True)
    english_game = resolve("EN", game, bases, game_keys)
    english_tallybird = resolve("EN", tallybird, bases, tallybird_keys)
    for suffix, language, _ in languages:
        texts = resolve(suffix, game, bases, game_keys)
        # French typography puts a no-break space before "!" and "?": the table has a plain one.
        if suffix == "FR":
            texts = {k: v.replace(" !", NO_BREAK_SPACE + "!").replace(" ?", NO_BREAK_SPACE + "?")
                     for k, v in texts.items()}
        check(suffix, texts, english_game)
        entries = list(texts.items())
        if suffix == "FR":
            entries = [(FRENCH_COOKING_GAMES_KEY if k == COOKING_GAMES_KEY else k, v)
                       for k, v in entries]
        (OUT_DIR / f"LocalizationGAMETITLE_{suffix}.txt").write_bytes(
            file_bytes("game texts", language, entries))

        promotion = resolve(suffix, tallybird, bases, tallybird_keys)
        check(suffix, promotion, english_tallybird)
        (OUT_DIR / f"LocTALLYBIRD_{suffix}.txt").write_bytes(
            file_bytes("cross-promotion texts", language, promotion.items()))
    print(f"wrote {2 * len(languages)} files to {OUT_DIR.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
