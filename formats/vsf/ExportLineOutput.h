#pragma once
// Where the job and fixed-point writers put their lines: into the export file
// when the services' output helper is set to the file device, else out on the
// serial line through the line sink (with the checksum of its protocol).
//
// In the file every line ends with exactly one CR LF, whatever line end it was
// built with (the VSF encoder ends its lines with CR LF, a user format's entry
// may end with a line feed or nothing); the skip byte 0x16, which stands for a
// record that gives no line, is written as that one byte.
enum class ExportLineT { kLine, kSkipByte };

// The sink's shared line, or the skip byte; true when it was written or sent.
bool sendExportLine(ExportLineT kind);
