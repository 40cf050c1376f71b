// Routines that fill target slots and library operations whose code has not
// been written yet. Each reports "sorry, not implemented" through the error
// handler and fails with "Invalid operation"; none pretends to succeed.
// Recognisers first check the signature of their format, so that a file of
// another format is still simply "File in wrong format" and format detection
// answers as it will once the real routine exists.
//
// Every routine of the library is written now; none stands here.
