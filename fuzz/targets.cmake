# The parsers of outside input, one line each: station_fuzz_target(<file stem> LINKS <targets>)
