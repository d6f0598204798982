# Every fuzz target as <name>:<library it needs>; fuzz/<name>.cpp holds it. A library that is not a
# target of the build (game_format is made only by fuzz/CMakeLists.txt) stands for a part of `game`.
set(SALVAGE_FUZZ_TARGETS
    store_file:engine
    json_data:game
    wav_decoder:engine
    ogg_decoder:engine
    rich_text:engine
    date_time:game
    number_format:game_format
    command_line:app_cli)
