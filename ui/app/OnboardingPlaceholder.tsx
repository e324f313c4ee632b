import type { Member } from '../core/api/member';

export interface OnboardingProps {
  member: Member;
  onMember: (member: Member) => void;
  signOut: () => void;
}

/** Stands where the club onboarding goes until that screen exists. */
export function OnboardingPlaceholder({ member, signOut }: OnboardingProps) {
  return (
    <main className="centered-screen">
      <section className="panel centered-card">
        <img src="/quarvo-logo.svg" alt="" width={56} height={56} />
        <span className="eyebrow">Tarvani</span>
        <h1>Olá, {member.nome}</h1>
        <p>Sua conta ainda não pertence a um clube. O cadastro de clubes ainda não está disponível nesta versão.</p>
        <button type="button" className="btn btn-ghost" onClick={signOut}>
          Sair da conta
        </button>
      </section>
    </main>
  );
}
