# The parsers of outside input, one line each: station_fuzz_target(<file stem> LINKS <targets>)
station_fuzz_target(system_utility_properties LINKS tesk)
