/** An inconsistency in the grammar bank's content; it stops the bank from loading. */
export class GrammarBankError extends Error {
  constructor(message: string) {
    super(message)
    this.name = 'GrammarBankError'
  }
}
