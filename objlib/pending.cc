// Routines that fill target slots and library operations whose code has not
// been written yet. Each reports "sorry, not implemented" through the error
// handler and fails with "Invalid operation"; none pretends to succeed.
//
// Every routine of the library is written now; none stands here.
