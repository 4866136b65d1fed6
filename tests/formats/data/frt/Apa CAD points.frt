@t:FRT
@i:Orv12
Apa CAD points: measurements and coordinates for the office's CAD import.
Measurements give point, Hz, V and slope distance; coordinates give E, N, H and the point.
-
-
-
-
%N Apa CAD points
-
// Units: gon and metres.
#W G
#L M
@Df ---
@Ds ?
$1400000 "BEGIN"
$1110000 "M %s %.4f %.4f %.3f"011000011108001021108001022208001031
$1114000 "F %.3f %.3f %.3f %s"208001081208001082208001083011000011
$2114000 "F %f %f %f %s"208001081208001082208001083011000011
$1500000 "END"
